#pragma once
#include <cstddef>
#include <cstdint>

namespace vantora::loader {

// ChaCha20 (RFC 8439), computed by libcrypto. The block function: 64 bytes of key stream for
// a 256-bit key, a 32-bit block counter and a 96-bit nonce.
void chacha20Block(const uint8_t key[32], uint32_t counter, const uint8_t nonce[12], uint8_t out[64]);

// XORs `data` with the key stream at byte `offset` of a stream with a 64-bit block counter
// (its high half in the first nonce word) and a 64-bit nonce. Encrypts and decrypts alike,
// at any offset, so a file can be read and written in pieces.
void chacha20XorAt(const uint8_t key[32], uint64_t nonce, uint64_t offset, uint8_t* data, size_t size);

} // namespace vantora::loader
