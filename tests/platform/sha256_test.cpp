/*
 * Checks SHA-256 hashing two ways: whole inputs against fixed digests, and the streaming hasher
 * against the one-call form for the same text cut into pieces. The streaming hasher takes any
 * number of update calls and then finish, which also readies it for the next message.
 */
#include "platform/util/sha256.h"

#include <gtest/gtest.h>

using namespace platform;

namespace {

// The published test vectors, and lengths around the padding's edges (55 bytes still fit the
// length in the last block, 56 need another one).
TEST(Sha256, KnownDigests) {
    struct Case {
        std::string input;
        const char* digest;
    };
    const Case cases[] = {
        {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
        {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
        {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
         "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
        {"abcdefghbcdefghicdefghijdefghijkefghijklfghijklmghijklmnhijklmnoijklmnopjklmnopqklmnopqrlmnopqrsmno"
         "pqrst"
         "nopqrstu",
         "cf5b16a778af8380036ce59e7b0492370b249b11e8f07a51afac45037afee9d1"},
        {std::string(55, 'a'), "9f4390f8d30c2dd92ec9f095b65e2b9ae9b0a925a5258e241c9f1e910f734318"},
        {std::string(56, 'a'), "b35439a4ac6f0948b6d6f9e3c6af0f5f590ce20f1bde7090ef7970686ec6738a"},
        {std::string(64, 'a'), "ffe054fe7ae0cb6dc65c3af9b61d5209f439851db43d0ba5997337df154668eb"},
        {std::string(1000000, 'a'), "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0"},
    };
    for (const Case& c : cases) EXPECT_EQ(sha256Hex(c.input), c.digest) << c.input.size() << " bytes";
}

TEST(Sha256, PiecesHashLikeTheWhole) {
    std::string text;
    for (int i = 0; i < 300; ++i) text += char('a' + i % 26);
    const std::string whole = sha256Hex(text);
    // The 300 bytes are four 64-byte blocks and 44 more. The cuts fill a block byte by byte, stop
    // just short of its end, match it, run one past it, or span several blocks at once; substr
    // shortens the last piece.
    for (std::size_t cut : {1u, 55u, 63u, 64u, 65u, 200u}) {
        Sha256 h;
        for (std::size_t at = 0; at < text.size(); at += cut)
            h.update(std::string_view(text).substr(at, cut));
        EXPECT_EQ(toHex(h.finish()), whole) << "pieces of " << cut;
    }
    // The hasher starts over after finish().
    Sha256 h;
    h.update("junk");
    // The digest is dropped. Had "junk" stayed in the state, the next digest would be that of
    // "junkabc".
    h.finish();
    h.update("abc");
    EXPECT_EQ(toHex(h.finish()), sha256Hex("abc"));
}

}  // namespace
