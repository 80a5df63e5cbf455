#include "engine/net/CurlTransfer.h"

#include "engine/net/CurlGlobal.h"

#include <cctype>
#include <cstring>
#include <string_view>

namespace engine {

namespace {

constexpr long kConnectTimeoutMs = 15000;
// A transfer that moves less than one byte a second for this long is stalled.
constexpr long kStallSeconds = 30;
constexpr long kMaxRedirects = 10;

std::string_view Trim(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) {
        return {};
    }
    const auto last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

// "HTTP/2 403" carries no reason phrase; give it the standard one so that an
// error text always reads like "HTTP/2 403 Forbidden".
std::string CompleteStatusLine(std::string_view line, long statusCode) {
    std::string result(Trim(line));
    if (result.empty()) {
        result = "HTTP " + std::to_string(statusCode);
    }
    const auto firstSpace = result.find(' ');
    const bool hasReason =
        firstSpace != std::string::npos && result.find(' ', firstSpace + 1) != std::string::npos;
    const auto phrase = HttpReasonPhrase(statusCode);
    if (!hasReason && !phrase.empty()) {
        result += ' ';
        result += phrase;
    }
    return result;
}

bool IsHttps(std::string_view url) {
    constexpr std::string_view scheme = "https://";
    if (url.size() < scheme.size()) {
        return false;
    }
    for (size_t i = 0; i < scheme.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(url[i])) != scheme[i]) {
            return false;
        }
    }
    return true;
}

} // namespace

std::string CurlTransfer::OriginOf(const std::string& url) {
    CURLU* parsed = curl_url();
    std::string origin;
    if (parsed && curl_url_set(parsed, CURLUPART_URL, url.c_str(), 0) == CURLUE_OK) {
        char* scheme = nullptr;
        char* host = nullptr;
        char* port = nullptr;
        if (curl_url_get(parsed, CURLUPART_SCHEME, &scheme, 0) == CURLUE_OK &&
            curl_url_get(parsed, CURLUPART_HOST, &host, 0) == CURLUE_OK &&
            curl_url_get(parsed, CURLUPART_PORT, &port, CURLU_DEFAULT_PORT) == CURLUE_OK) {
            origin = std::string(scheme) + "://" + host + ":" + port;
            for (char& c : origin) {
                c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            }
        }
        curl_free(scheme);
        curl_free(host);
        curl_free(port);
    }
    curl_url_cleanup(parsed);
    return origin;
}

CurlTransfer::CurlTransfer(const HttpRequest& request) {
    EnsureCurlInitialised();
    easy_ = curl_easy_init();
    if (!easy_) {
        setupError_ = "Could not create a transfer handle";
        return;
    }
    Configure(request);
}

CurlTransfer::~CurlTransfer() {
    // A transfer that never finished (cancelled, or the client went first) leaves no part file.
    if (bodyOut_.is_open()) {
        bodyOut_.close();
        std::error_code ignored;
        std::filesystem::remove(bodyFile_, ignored);
    }
    if (easy_) {
        curl_easy_cleanup(easy_);
    }
    curl_slist_free_all(headerList_);
}

bool CurlTransfer::Configure(const HttpRequest& request) {
    if (request.url.empty()) {
        setupError_ = "Missing URL";
        return false;
    }
    for (const auto& [name, value] : request.headers) {
        if (!HttpHeaders::IsValidField(name, value)) {
            // The value may be a secret (a bearer token): name the field only.
            setupError_ = "Invalid request header: " + name;
            return false;
        }
    }
    if (request.contentType.find_first_of("\r\n") != std::string::npos) {
        setupError_ = "Invalid content type";
        return false;
    }

    curl_easy_setopt(easy_, CURLOPT_URL, request.url.c_str());
    curl_easy_setopt(easy_, CURLOPT_PROTOCOLS_STR, "http,https");
    // A redirect never leaves https for plain http.
    curl_easy_setopt(easy_, CURLOPT_REDIR_PROTOCOLS_STR, IsHttps(request.url) ? "https" : "http,https");
    curl_easy_setopt(easy_, CURLOPT_FOLLOWLOCATION, 1L);
    if (request.sameOriginRedirectsOnly) {
        // Checked before every request of the transfer, the redirected ones included, so a body
        // or header holding credentials never reaches another origin.
        origin_ = OriginOf(request.url);
        curl_easy_setopt(easy_, CURLOPT_PREREQFUNCTION, &CurlTransfer::OnPrerequest);
        curl_easy_setopt(easy_, CURLOPT_PREREQDATA, this);
    }
    curl_easy_setopt(easy_, CURLOPT_MAXREDIRS, kMaxRedirects);
    curl_easy_setopt(easy_, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy_, CURLOPT_ERRORBUFFER, errorBuffer_);

    // Certificates and host names are always verified.
    curl_easy_setopt(easy_, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(easy_, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!request.caBundlePath.empty()) {
        curl_easy_setopt(easy_, CURLOPT_CAINFO, request.caBundlePath.c_str());
    }

    curl_easy_setopt(easy_, CURLOPT_CONNECTTIMEOUT_MS, kConnectTimeoutMs);
    if (request.timeout.count() > 0) {
        curl_easy_setopt(easy_, CURLOPT_TIMEOUT_MS, static_cast<long>(request.timeout.count()));
    }
    curl_easy_setopt(easy_, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(easy_, CURLOPT_LOW_SPEED_TIME, kStallSeconds);
    // Offer every content encoding this curl can decode.
    curl_easy_setopt(easy_, CURLOPT_ACCEPT_ENCODING, "");

    // A body that streams to a file: the file is emptied now, so a reply without a body still
    // leaves an empty file, and a file that cannot be opened fails the request before it is sent.
    if (!request.bodyFile.empty()) {
        bodyFile_ = request.bodyFile;
        bodyOut_.open(bodyFile_, std::ios::binary | std::ios::trunc);
        if (!bodyOut_) {
            setupError_ = "cannot write the reply to " + bodyFile_.string();
            return false;
        }
    }

    maxReplyBytes_ = request.maxReplyBytes;
    if (maxReplyBytes_ > 0) {
        curl_easy_setopt(easy_, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(maxReplyBytes_));
    }

    // Method and body. Methods that usually carry a body always send one
    // (possibly empty, with "Content-Length: 0"); GET and DELETE send one
    // only when the request has it.
    const bool bodyMethod = request.method == HttpMethod::Post || request.method == HttpMethod::Put ||
                            request.method == HttpMethod::Patch;
    const bool sendsBody = bodyMethod || request.HasBody();
    if (sendsBody) {
        upload_ = request.body;
        curl_easy_setopt(easy_, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(upload_.size()));
        curl_easy_setopt(easy_, CURLOPT_POSTFIELDS, upload_.data());
    } else {
        curl_easy_setopt(easy_, CURLOPT_HTTPGET, 1L);
    }
    if (request.method != HttpMethod::Post && (sendsBody || request.method != HttpMethod::Get)) {
        curl_easy_setopt(easy_, CURLOPT_CUSTOMREQUEST, std::string(HttpMethodName(request.method)).c_str());
    }

    for (const auto& [name, value] : request.headers) {
        // "Name;" is curl's way to send a field with an empty value.
        const std::string line = value.empty() ? name + ";" : name + ": " + value;
        headerList_ = curl_slist_append(headerList_, line.c_str());
    }
    if (!request.headers.Has("Content-Type")) {
        if (!request.contentType.empty()) {
            headerList_ = curl_slist_append(headerList_, ("Content-Type: " + request.contentType).c_str());
        } else if (sendsBody) {
            // Drop the form content type curl adds to every body by default.
            headerList_ = curl_slist_append(headerList_, "Content-Type:");
        }
    }
    if (!request.headers.Has("Expect")) {
        // No "100-continue" round trip before larger bodies.
        headerList_ = curl_slist_append(headerList_, "Expect:");
    }
    curl_easy_setopt(easy_, CURLOPT_HTTPHEADER, headerList_);

    curl_easy_setopt(easy_, CURLOPT_WRITEFUNCTION, &CurlTransfer::OnWrite);
    curl_easy_setopt(easy_, CURLOPT_WRITEDATA, this);
    curl_easy_setopt(easy_, CURLOPT_HEADERFUNCTION, &CurlTransfer::OnHeader);
    curl_easy_setopt(easy_, CURLOPT_HEADERDATA, this);
    curl_easy_setopt(easy_, CURLOPT_XFERINFOFUNCTION, &CurlTransfer::OnProgress);
    curl_easy_setopt(easy_, CURLOPT_XFERINFODATA, this);
    curl_easy_setopt(easy_, CURLOPT_NOPROGRESS, 0L);
    return true;
}

size_t CurlTransfer::OnWrite(char* data, size_t size, size_t count, void* self) {
    auto* transfer = static_cast<CurlTransfer*>(self);
    const size_t bytes = size * count;
    auto& response = transfer->response_;
    if (transfer->maxReplyBytes_ > 0 && response.bodyBytes + bytes > transfer->maxReplyBytes_) {
        transfer->replyTooLarge_ = true;
        return 0; // anything but `bytes` ends the transfer with a write error
    }
    if (transfer->bodyFile_.empty()) {
        response.body.append(data, bytes);
    } else if (!transfer->bodyOut_.write(data, static_cast<std::streamsize>(bytes))) {
        transfer->bodyFileFailed_ = true;
        return 0;
    }
    response.bodyBytes += bytes;
    return bytes;
}

size_t CurlTransfer::OnHeader(char* data, size_t size, size_t count, void* self) {
    const size_t bytes = size * count;
    static_cast<CurlTransfer*>(self)->TakeHeaderLine(std::string_view(data, bytes));
    return bytes;
}

void CurlTransfer::TakeHeaderLine(std::string_view line) {
    // Every reply (a redirect, the final one) starts with its status line;
    // only the last reply's fields are kept.
    if (line.starts_with("HTTP/")) {
        response_.statusLine = std::string(Trim(line));
        response_.headers.Clear();
        return;
    }
    const auto colon = line.find(':');
    if (colon == std::string_view::npos || colon == 0) {
        return; // the blank line after the fields, or a malformed line
    }
    response_.headers.Add(std::string(Trim(line.substr(0, colon))),
                          std::string(Trim(line.substr(colon + 1))));
}

int CurlTransfer::OnProgress(void* self, curl_off_t downloadTotal, curl_off_t downloaded, curl_off_t,
                             curl_off_t) {
    auto* transfer = static_cast<CurlTransfer*>(self);
    if (!transfer->progress_) {
        return 0;
    }
    const bool goOn = transfer->progress_(static_cast<std::uint64_t>(downloaded < 0 ? 0 : downloaded),
                                          static_cast<std::uint64_t>(downloadTotal < 0 ? 0 : downloadTotal));
    return goOn ? 0 : 1;
}

int CurlTransfer::OnPrerequest(void* self, char*, char*, int, int) {
    auto* transfer = static_cast<CurlTransfer*>(self);
    char* url = nullptr;
    curl_easy_getinfo(transfer->easy_, CURLINFO_EFFECTIVE_URL, &url);
    if (url == nullptr || OriginOf(url) != transfer->origin_) {
        transfer->redirectRefused_ = true;
        return CURL_PREREQFUNC_ABORT;
    }
    return CURL_PREREQFUNC_OK;
}

HttpResponse CurlTransfer::Finish(CURLcode code) {
    if (!bodyFile_.empty()) {
        bodyOut_.flush();
        bodyFileFailed_ = bodyFileFailed_ || !bodyOut_;
        bodyOut_.close();
    }
    HttpResponse response = std::move(response_);
    response_ = {};
    long status = 0;
    curl_easy_getinfo(easy_, CURLINFO_RESPONSE_CODE, &status);
    response.statusCode = status;
    if (status > 0) {
        response.statusLine = CompleteStatusLine(response.statusLine, status);
    } else {
        response.statusLine.clear();
    }

    const std::string curlMessage =
        errorBuffer_[0] != '\0' ? std::string(errorBuffer_) : curl_easy_strerror(code);
    if (code == CURLE_OK) {
        if (status >= 400) {
            response.kind = HttpResultKind::ProtocolError;
            response.error = response.statusLine;
        } else {
            response.kind = HttpResultKind::Success;
        }
    } else if (code == CURLE_ABORTED_BY_CALLBACK && redirectRefused_) {
        response.kind = HttpResultKind::ProtocolError;
        response.error = "Redirect to another origin refused (" + response.statusLine + ")";
    } else if (code == CURLE_UNSUPPORTED_PROTOCOL && status >= 300 && status < 400) {
        response.kind = HttpResultKind::ProtocolError;
        response.error = "Redirect to an address of another scheme refused (" + response.statusLine + ")";
    } else if (code == CURLE_ABORTED_BY_CALLBACK) {
        response.kind = HttpResultKind::ConnectionError;
        response.error = kAbortedText;
        response.aborted = true;
    } else if ((code == CURLE_WRITE_ERROR && replyTooLarge_) || code == CURLE_FILESIZE_EXCEEDED) {
        response.kind = HttpResultKind::DataProcessingError;
        response.error = "Reply larger than " + std::to_string(maxReplyBytes_) + " bytes";
    } else if (code == CURLE_BAD_CONTENT_ENCODING) {
        response.kind = HttpResultKind::DataProcessingError;
        response.error = curlMessage;
    } else {
        response.kind = HttpResultKind::ConnectionError;
        response.error = curlMessage;
    }
    if (!bodyFile_.empty()) {
        if (bodyFileFailed_ && response.kind == HttpResultKind::ConnectionError) {
            response.kind = HttpResultKind::DataProcessingError;
            response.error = "cannot write the reply to " + bodyFile_.string();
        }
        if (!response.IsSuccess()) {
            std::error_code ignored;
            std::filesystem::remove(bodyFile_, ignored);
        }
    }
    return response;
}

HttpResponse CurlTransfer::Failure(std::string error, bool aborted) {
    HttpResponse response;
    response.kind = HttpResultKind::ConnectionError;
    response.error = std::move(error);
    response.aborted = aborted;
    return response;
}

} // namespace engine
