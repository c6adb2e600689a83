#include "accountsdb/loader/ChaCha20.h"

#include <algorithm>
#include <cstring>

namespace vantora::loader {

namespace {
inline uint32_t rotl(uint32_t v, int n)
{
    return (v << n) | (v >> (32 - n));
}

inline uint32_t load32(const uint8_t* p)
{
    return uint32_t{p[0]} | (uint32_t{p[1]} << 8) | (uint32_t{p[2]} << 16) | (uint32_t{p[3]} << 24);
}

inline void store32(uint8_t* p, uint32_t v)
{
    p[0] = static_cast<uint8_t>(v);
    p[1] = static_cast<uint8_t>(v >> 8);
    p[2] = static_cast<uint8_t>(v >> 16);
    p[3] = static_cast<uint8_t>(v >> 24);
}

inline void quarter(uint32_t& a, uint32_t& b, uint32_t& c, uint32_t& d)
{
    a += b;
    d = rotl(d ^ a, 16);
    c += d;
    b = rotl(b ^ c, 12);
    a += b;
    d = rotl(d ^ a, 8);
    c += d;
    b = rotl(b ^ c, 7);
}
} // namespace

void chacha20Block(const uint8_t key[32], uint32_t counter, const uint8_t nonce[12], uint8_t out[64])
{
    uint32_t s[16] = {0x61707865, 0x3320646e, 0x79622d32, 0x6b206574};
    for (int i = 0; i < 8; ++i)
        s[4 + i] = load32(key + 4 * i);
    s[12] = counter;
    for (int i = 0; i < 3; ++i)
        s[13 + i] = load32(nonce + 4 * i);
    uint32_t x[16];
    std::memcpy(x, s, sizeof x);
    for (int round = 0; round < 10; ++round) {
        quarter(x[0], x[4], x[8], x[12]);
        quarter(x[1], x[5], x[9], x[13]);
        quarter(x[2], x[6], x[10], x[14]);
        quarter(x[3], x[7], x[11], x[15]);
        quarter(x[0], x[5], x[10], x[15]);
        quarter(x[1], x[6], x[11], x[12]);
        quarter(x[2], x[7], x[8], x[13]);
        quarter(x[3], x[4], x[9], x[14]);
    }
    for (int i = 0; i < 16; ++i)
        store32(out + 4 * i, x[i] + s[i]);
}

namespace {
// Four consecutive blocks at once, lane by lane, which the compiler turns into vector code.
void chacha20Blocks4(const uint8_t key[32], uint64_t firstIndex, uint64_t nonce, uint8_t out[256])
{
    constexpr int L = 4;
    uint32_t s[16][L];
    uint32_t x[16][L];
    const uint32_t constants[4] = {0x61707865, 0x3320646e, 0x79622d32, 0x6b206574};
    for (int l = 0; l < L; ++l) {
        const uint64_t index = firstIndex + static_cast<uint64_t>(l);
        for (int i = 0; i < 4; ++i)
            s[i][l] = constants[i];
        for (int i = 0; i < 8; ++i)
            s[4 + i][l] = load32(key + 4 * i);
        s[12][l] = static_cast<uint32_t>(index);
        s[13][l] = static_cast<uint32_t>(index >> 32);
        s[14][l] = static_cast<uint32_t>(nonce);
        s[15][l] = static_cast<uint32_t>(nonce >> 32);
    }
    std::memcpy(x, s, sizeof x);
    auto qr = [&x](int a, int b, int c, int d) {
        for (int l = 0; l < L; ++l) {
            x[a][l] += x[b][l];
            x[d][l] = rotl(x[d][l] ^ x[a][l], 16);
            x[c][l] += x[d][l];
            x[b][l] = rotl(x[b][l] ^ x[c][l], 12);
            x[a][l] += x[b][l];
            x[d][l] = rotl(x[d][l] ^ x[a][l], 8);
            x[c][l] += x[d][l];
            x[b][l] = rotl(x[b][l] ^ x[c][l], 7);
        }
    };
    for (int round = 0; round < 10; ++round) {
        qr(0, 4, 8, 12);
        qr(1, 5, 9, 13);
        qr(2, 6, 10, 14);
        qr(3, 7, 11, 15);
        qr(0, 5, 10, 15);
        qr(1, 6, 11, 12);
        qr(2, 7, 8, 13);
        qr(3, 4, 9, 14);
    }
    for (int l = 0; l < L; ++l) {
        for (int i = 0; i < 16; ++i)
            store32(out + 64 * l + 4 * i, x[i][l] + s[i][l]);
    }
}
} // namespace

void chacha20XorAt(const uint8_t key[32], uint64_t nonce, uint64_t offset, uint8_t* data, size_t size)
{
    uint8_t stream[256];
    uint64_t index = offset / 64;
    size_t skip = static_cast<size_t>(offset % 64);
    while (size > 0) {
        chacha20Blocks4(key, index, nonce, stream);
        const size_t take = std::min(size, sizeof stream - skip);
        for (size_t i = 0; i < take; ++i)
            data[i] ^= stream[skip + i];
        data += take;
        size -= take;
        skip = 0;
        index += 4;
    }
}

} // namespace vantora::loader
