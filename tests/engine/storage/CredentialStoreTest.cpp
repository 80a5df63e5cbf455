/*
 * Checks that secrets written through the file store survive on disk in a file that its owner
 * alone can read and write, and that the process-wide store can be swapped. The tests reach the
 * same file directly to widen its mode, damage it or look at it behind the store's back.
 */
#include "engine/storage/CredentialStore.h"
#include "engine/storage/FileCredentialStore.h"
#include "engine/storage/MemoryCredentialStore.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/LogCapture.h"

#include <fstream>
#include <sys/stat.h>

namespace {

class CredentialStoreTest : public testing_support::EngineFixture {
protected:
    std::filesystem::path File() const { return DataDir() / engine::FileCredentialStore::FileName; }
    unsigned Mode() const {
        struct stat info {};
        ::stat(File().c_str(), &info);
        return info.st_mode & 0777;
    }
};

TEST_F(CredentialStoreTest, PutGetDeleteInAnOwnerOnlyFile) {
    engine::FileCredentialStore store(File());
    EXPECT_FALSE(store.Get("token").has_value());
    ASSERT_TRUE(store.Put("token", "s3cret"));
    ASSERT_TRUE(store.Put("other", "x"));
    EXPECT_EQ(Mode(), 0600u);
    // A second store on the same path shares no memory with the first, so the value must come from
    // the file.
    EXPECT_EQ(engine::FileCredentialStore(File()).Get("token"), "s3cret") << "kept on disk";
    ASSERT_TRUE(store.Put("token", "newer"));
    EXPECT_EQ(store.Get("token"), "newer");
    ASSERT_TRUE(store.Delete("token"));
    ASSERT_TRUE(store.Delete("token")) << "a missing secret is no error";
    EXPECT_FALSE(store.Get("token").has_value());
    EXPECT_EQ(store.Get("other"), "x");
    EXPECT_EQ(Mode(), 0600u);
}

TEST_F(CredentialStoreTest, WiderPermissionsAreNarrowedAndCorruptFilesSetAside) {
    engine::FileCredentialStore store(File());
    ASSERT_TRUE(store.Put("token", "s3cret"));
    std::filesystem::permissions(File(), static_cast<std::filesystem::perms>(0644));
    // Nothing is put between the widening and the mode check, so it is the read that narrows the
    // file.
    EXPECT_EQ(store.Get("token"), "s3cret");
    EXPECT_EQ(Mode(), 0600u);

    // The text breaks off inside a string and cannot be parsed. The next Get then finds no secret
    // and keeps the file under another name, and the Put after it starts afresh.
    std::ofstream(File(), std::ios::trunc) << "{\"token\":\"half";
    testing_support::LogCapture log;
    EXPECT_FALSE(store.Get("token").has_value());
    EXPECT_TRUE(std::filesystem::exists(File().string() + ".corrupt"));
    EXPECT_FALSE(log.Contains("half")) << "the contents are never logged";
    ASSERT_TRUE(store.Put("token", "fresh"));
    EXPECT_EQ(store.Get("token"), "fresh");
}

TEST_F(CredentialStoreTest, CurrentFollowsTheDataFolderUnlessReplaced) {
    ASSERT_TRUE(engine::CredentialStore::Current().Put("k", "v"));
    EXPECT_TRUE(std::filesystem::exists(File()));
    auto fake = std::make_shared<engine::MemoryCredentialStore>();
    engine::CredentialStore::SetCurrent(fake);
    // The replacement starts empty: "k" was put in the file store and is not carried over.
    EXPECT_FALSE(engine::CredentialStore::Current().Get("k").has_value());
    engine::CredentialStore::Current().Put("k", "w");
    EXPECT_EQ(fake->Secrets().at("k"), "w");
    // Passing null brings back the store in the data folder. It still holds "v", because "w" went
    // to the fake alone.
    engine::CredentialStore::SetCurrent(nullptr);
    EXPECT_EQ(engine::CredentialStore::Current().Get("k"), "v");
}

} // namespace
