/*
 * Masks and unmasks the configuration records and chooses the key for each write. A write copies
 * the record, sets byte 0 to a fresh key and XORs the rest; a read takes a prefix of the file and
 * undoes the XOR in place. The key's milliseconds source can be replaced under a mutex.
 */
#include "data/ConfigMask.h"

#include "platform/Clock.h"
#include "platform/Files.h"

#include <algorithm>
#include <cstring>
#include <mutex>

namespace horalis {
namespace {
std::mutex keyMutex;
std::function<unsigned()> keySource;

// The source is copied under the lock and called outside it, so a slow source never holds the
// mutex while SetConfigKeySource swaps it.
unsigned KeyMilliseconds() {
    std::function<unsigned()> source;
    {
        std::lock_guard lock(keyMutex);
        source = keySource;
    }
    return source ? source() : WallMilliseconds();
}
} // namespace

void ApplyConfigMask(uint8_t* bytes, size_t size) {
    if (size == 0) return;
    const unsigned key = bytes[0];
    // Example with key 40: byte 1 is XORed with 40, byte 2 with 41, byte 216 with 255 and byte 217
    // with 0, as the sum wraps modulo 256.
    for (size_t i = 1; i < size; ++i) bytes[i] ^= static_cast<uint8_t>((key + i - 1) & 0xFF);
}

uint8_t NewConfigKey() {
    // The wall clock leaves the range only in the first 5 ms of a second; a source that never
    // enters it (a stuck test clock) must not hang the writer, so the last take is clamped.
    unsigned key = 0;
    for (int attempt = 0; attempt < 1000; ++attempt) {
        // Example: 500 ms gives 100 + 31 = 131; 0..4 ms give 31, below the range, so the loop
        // takes another reading.
        key = KeyMilliseconds() / 5 + 31;
        if (key >= 32 && key <= 232) return static_cast<uint8_t>(key);
    }
    return static_cast<uint8_t>(std::clamp(key, 32u, 232u));
}

void SetConfigKeySource(std::function<unsigned()> milliseconds) {
    std::lock_guard lock(keyMutex);
    keySource = std::move(milliseconds);
}

std::string MaskConfigRecord(const void* record, size_t size, uint8_t key) {
    std::string stored(static_cast<const char*>(record), size);
    if (size == 0) return stored;
    stored[0] = static_cast<char>(key);
    ApplyConfigMask(reinterpret_cast<uint8_t*>(stored.data()), size);
    return stored;
}

// Byte 0 is copied but not masked, so the record keeps the stored key there.
bool UnmaskConfigRecord(std::string_view stored, void* record, size_t size) {
    if (size == 0 || stored.size() < size) return false;
    auto* bytes = static_cast<uint8_t*>(record);
    std::memcpy(bytes, stored.data(), size);
    ApplyConfigMask(bytes, size);
    return true;
}

bool ReadConfigRecord(const std::string& path, void* record, size_t size) {
    auto stored = ReadFilePrefix(path, size);
    return stored && UnmaskConfigRecord(*stored, record, size);
}

WriteResult WriteConfigRecord(const std::string& path, const void* record, size_t size) {
    return WriteFileAtomically(path, MaskConfigRecord(record, size, NewConfigKey()));
}

} // namespace horalis
