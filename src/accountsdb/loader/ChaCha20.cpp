#include "accountsdb/loader/ChaCha20.h"

#include <openssl/evp.h>

#include <cstring>
#include <memory>
#include <stdexcept>

namespace vantora::loader {

namespace {

struct CtxFree {
    void operator()(EVP_CIPHER_CTX* c) const { EVP_CIPHER_CTX_free(c); }
};

// libcrypto's ChaCha20 takes a 16-byte IV: the 32-bit block counter, then the 96-bit nonce,
// all little-endian.
void run(const uint8_t key[32], const uint8_t iv[16], size_t skip, uint8_t* data, size_t size)
{
    std::unique_ptr<EVP_CIPHER_CTX, CtxFree> ctx(EVP_CIPHER_CTX_new());
    if (!ctx || EVP_EncryptInit_ex(ctx.get(), EVP_chacha20(), nullptr, key, iv) != 1)
        throw std::runtime_error("ChaCha20 is not available");
    int n = 0;
    uint8_t discard[64];
    if (skip > 0)
        EVP_EncryptUpdate(ctx.get(), discard, &n, discard, static_cast<int>(skip));
    constexpr size_t kChunk = 1 << 30;
    while (size > 0) {
        const size_t take = size < kChunk ? size : kChunk;
        EVP_EncryptUpdate(ctx.get(), data, &n, data, static_cast<int>(take));
        data += take;
        size -= take;
    }
}

void putLe32(uint8_t* p, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        p[i] = static_cast<uint8_t>(v >> (8 * i));
}

} // namespace

void chacha20Block(const uint8_t key[32], uint32_t counter, const uint8_t nonce[12], uint8_t out[64])
{
    uint8_t iv[16];
    putLe32(iv, counter);
    std::memcpy(iv + 4, nonce, 12);
    std::memset(out, 0, 64);
    run(key, iv, 0, out, 64);
}

void chacha20XorAt(const uint8_t key[32], uint64_t nonce, uint64_t offset, uint8_t* data, size_t size)
{
    // The 64-bit block index is the 32-bit counter with its high half in the first nonce word.
    const uint64_t index = offset / 64;
    uint8_t iv[16];
    putLe32(iv, static_cast<uint32_t>(index));
    putLe32(iv + 4, static_cast<uint32_t>(index >> 32));
    putLe32(iv + 8, static_cast<uint32_t>(nonce));
    putLe32(iv + 12, static_cast<uint32_t>(nonce >> 32));
    run(key, iv, static_cast<size_t>(offset % 64), data, size);
}

} // namespace vantora::loader
