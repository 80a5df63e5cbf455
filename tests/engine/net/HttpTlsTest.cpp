// TLS peers are verified: an untrusted certificate and a certificate for
// another host both fail; a trusted one for the right address works.
#include "engine/net/HttpClient.h"
#include "tests/engine/net/HttpTestHelpers.h"
#include "tests/support/FakeHttpServer.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <httplib.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>
#include <thread>

namespace {

using engine::HttpClient;
using engine::HttpMethod;
using engine::HttpRequest;
using engine::HttpResponse;
using engine::HttpResultKind;

// A self-signed certificate with one subject alternative name, made at run
// time so no key material lives in the repository.
struct TestIdentity {
    // The struct owns both pointers from the constructor on. WritePem only reads the certificate,
    // while TlsServer hands both to the server, so an identity is declared before the server that
    // uses it.
    EVP_PKEY* key = nullptr;
    X509* cert = nullptr;

    explicit TestIdentity(const char* altName) {
        key = EVP_EC_gen("P-256");
        cert = X509_new();
        // X.509 counts versions from zero, so 2 means version 3, the one that may carry the
        // extensions added below.
        X509_set_version(cert, 2);
        ASN1_INTEGER_set(X509_get_serialNumber(cert), 1);
        // Valid from an hour ago until a day from now, so the dates play no part in whether a
        // handshake made moments later succeeds.
        X509_gmtime_adj(X509_getm_notBefore(cert), -3600);
        X509_gmtime_adj(X509_getm_notAfter(cert), 24 * 3600);
        X509_set_pubkey(cert, key);
        X509_NAME* name = X509_get_subject_name(cert);
        X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
                                   reinterpret_cast<const unsigned char*>("test peer"), -1, -1, 0);
        // Issuer and subject are the same name, and the certificate is signed with its own key
        // below, so a bundle holding just this certificate is enough to trust it.
        X509_set_issuer_name(cert, name);
        AddExtension(NID_basic_constraints, "critical,CA:TRUE");
        AddExtension(NID_subject_alt_name, altName);
        // Signing comes last because the signature covers the names, dates, key and extensions; a
        // change made after it would invalidate the certificate.
        X509_sign(cert, key, EVP_sha256());
    }
    ~TestIdentity() {
        X509_free(cert);
        EVP_PKEY_free(key);
    }
    // A copy would hold the same two pointers and free them a second time.
    TestIdentity(const TestIdentity&) = delete;
    TestIdentity& operator=(const TestIdentity&) = delete;

    // Must run before the certificate is signed. The certificate stands as both issuer and subject
    // in the context because it is self-signed. X509_add_ext stores a duplicate, so the extension
    // built here is freed again; position -1 appends it.
    void AddExtension(int nid, const char* value) {
        X509V3_CTX context;
        X509V3_set_ctx_nodb(&context);
        X509V3_set_ctx(&context, cert, cert, nullptr, nullptr, 0);
        X509_EXTENSION* extension = X509V3_EXT_conf_nid(nullptr, &context, nid, value);
        X509_add_ext(cert, extension, -1);
        X509_EXTENSION_free(extension);
    }

    // Writes the certificate as PEM and returns the file's path.
    std::filesystem::path WritePem(const std::string& stem) const {
        BIO* bio = BIO_new(BIO_s_mem());
        PEM_write_bio_X509(bio, cert);
        char* data = nullptr;
        const long size = BIO_get_mem_data(bio, &data);
        // The process id keeps test runs going on at the same time from writing to or removing
        // each other's file.
        const auto path =
            std::filesystem::temp_directory_path() / (stem + "-" + std::to_string(::getpid()) + ".pem");
        // The bytes belong to the memory BIO, so they are written before it is freed. The unnamed
        // stream closes at the end of this statement, so the file is complete when the path is
        // returned.
        std::ofstream(path, std::ios::binary).write(data, size);
        BIO_free(bio);
        return path;
    }
};

// An HTTPS server on 127.0.0.1 with the identity, answering "/" with "secure" and, when given
// an address, "/away" with a redirect there.
class TlsServer {
public:
    explicit TlsServer(const TestIdentity& identity, std::string redirectTo = "")
        : server_(identity.cert, identity.key) {
        // One request per connection, so no idle connection is kept open while the server is being
        // stopped.
        server_.set_keep_alive_max_count(1);
        server_.Get("/", [](const httplib::Request&, httplib::Response& response) {
            response.set_content("secure", "text/plain");
        });
        // The handler runs later on a server thread, so it captures its own copy of the address.
        server_.Get("/away", [redirectTo](const httplib::Request&, httplib::Response& response) {
            response.set_redirect(redirectTo, 302);
        });
        // Binding before the thread starts makes the port known to Url(). The wait below ends once
        // the server is running, so a test can connect right after construction and stop() has a
        // running server to end.
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running()) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    ~TlsServer() {
        // stop() makes listen_after_bind return, which lets join() finish; destroying a thread
        // that is still joinable would end the process.
        server_.stop();
        thread_.join();
    }
    std::string Url() const { return "https://127.0.0.1:" + std::to_string(port_) + "/"; }

private:
    httplib::SSLServer server_;
    std::thread thread_;
    int port_ = -1;
};

// The polled counterpart of SendBlocking. The response is returned by value, since the client and
// the operation both end with this function. A missed deadline fails the test without stopping it.
HttpResponse SendPolled(const HttpRequest& request) {
    HttpClient client;
    auto operation = client.Send(request);
    EXPECT_TRUE(http_test::PollUntilDone(client, *operation));
    return operation->Response();
}

TEST(HttpTls, VerifiesCertificateAndHostName) {
    TestIdentity forThisHost("IP:127.0.0.1");
    TestIdentity forOtherHost("DNS:other.invalid");
    const auto trustThisHost = forThisHost.WritePem("marivel-tls-this");
    const auto trustOtherHost = forOtherHost.WritePem("marivel-tls-other");

    struct Case {
        const char* name;
        const TestIdentity& identity;
        std::filesystem::path trusted; // empty: the system store
        HttpResultKind kind;
    };
    // The second case trusts the very certificate the server shows, so the name mismatch is the
    // one reason left to fail. The first has the right address but an empty path, so nothing
    // vouches for its certificate.
    const Case cases[] = {
        {"untrusted certificate", forThisHost, {}, HttpResultKind::ConnectionError},
        {"trusted certificate for another host", forOtherHost, trustOtherHost,
         HttpResultKind::ConnectionError},
        {"trusted certificate for this host", forThisHost, trustThisHost, HttpResultKind::Success},
    };
    for (const auto& c : cases) {
        TlsServer server(c.identity);
        HttpRequest request(HttpMethod::Get, server.Url());
        request.caBundlePath = c.trusted.string();
        // Both requests have finished before the first check runs, since the list is built in full
        // first. Polled and blocking sends must agree.
        for (const HttpResponse& response : {SendPolled(request), HttpClient::SendBlocking(request)}) {
            EXPECT_EQ(response.kind, c.kind) << c.name << ": " << response.error;
            if (c.kind == HttpResultKind::Success) {
                EXPECT_EQ(response.Text(), "secure") << c.name;
            } else {
                EXPECT_FALSE(response.error.empty()) << c.name;
                EXPECT_TRUE(response.body.empty()) << c.name;
            }
        }
    }
    std::filesystem::remove(trustThisHost);
    std::filesystem::remove(trustOtherHost);
}

TEST(HttpTls, NoRedirectLeadsFromHttpsToPlainHttp) {
    testing_support::FakeHttpServer plain;
    plain.SetReply("/landing", 200, "in the clear", "text/plain");
    TestIdentity identity("IP:127.0.0.1");
    const auto trusted = identity.WritePem("marivel-tls-redirect");
    TlsServer server(identity, plain.Url("/landing"));
    // The redirect is refused even when other origins are allowed, so leaving HTTPS is what counts
    // here and not the change of origin.
    for (bool sameOriginOnly : {false, true}) {
        HttpRequest request(HttpMethod::Get, server.Url() + "away");
        request.caBundlePath = trusted.string();
        request.sameOriginRedirectsOnly = sameOriginOnly;
        for (const HttpResponse& response : {SendPolled(request), HttpClient::SendBlocking(request)}) {
            EXPECT_FALSE(response.IsSuccess()) << response.Text();
            // The refused redirect still reports the status it arrived with.
            EXPECT_EQ(response.statusCode, 302);
            EXPECT_NE(response.error.find("refused"), std::string::npos) << response.error;
        }
    }
    EXPECT_EQ(plain.RequestCount(), 0u) << "the plain server was never asked";
    std::filesystem::remove(trusted);
}

} // namespace
