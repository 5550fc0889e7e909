#pragma once

// The string cipher: Base64 and XXTEA (the corrected block TEA) over one block that carries the plain length.
// Every function returns a new zero-terminated buffer from malloc that the caller frees with free(), or null.

// Base64 (A-Z a-z 0-9 + /, "=" padding, no line breaks) of the bytes; null for length 0.
char* base64_encode(const unsigned char* data, unsigned length);

// The bytes of a Base64 text read up to its zero byte, their count stored through `length`. Null when the
// text's length is not a positive multiple of 4, or when it holds characters outside the alphabet or
// padding anywhere but in its last two places.
unsigned char* base64_decode(const char* text, int* length);

// XXTEA encryption of the data padded with zeros to whole 32-bit words, followed by one little-endian word
// holding `length`, enciphered as one block. The key is read up to its first zero byte, at most 16 bytes, and
// padded with zeros. The result has 4 * (ceil(length / 4) + 1) bytes, stored through `outLength`. Null for
// length 0 or no key.
unsigned char* coffee_encrypt(const void* data, unsigned length, const char* key, int* outLength);

// The inverse of coffee_encrypt: the plain bytes and their count, or null when the input is shorter than two
// words, there is no key, or the deciphered length does not fit the last data word.
unsigned char* coffee_decrypt(const void* data, unsigned length, const char* key, int* outLength);
