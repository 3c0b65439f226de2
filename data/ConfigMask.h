#pragma once
// Masking of the configuration records. Byte 0 of a stored record is a key k; every later byte i
// is stored as the record byte XOR ((k + i - 1) mod 256). A new key is taken from the wall clock
// for every write, so two writes of the same record give different files.
#include "platform/WriteResult.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace horalis {

// XORs bytes 1.. with the key sequence of bytes[0]; applying it twice restores the bytes.
void ApplyConfigMask(uint8_t* bytes, size_t size);

// A new key: milliseconds / 5 + 31, taken again until it lies in 32..232.
uint8_t NewConfigKey();
// Replaces the milliseconds source of NewConfigKey (tests); an empty function restores the
// wall clock.
void SetConfigKeySource(std::function<unsigned()> milliseconds);

// The stored image of a record under a key: the key at byte 0, the other bytes masked.
std::string MaskConfigRecord(const void* record, size_t size, uint8_t key);
// Adopts a stored image holding at least size bytes: its first size bytes are unmasked into
// the record (byte 0 keeps the key) and the result is true. A shorter image changes nothing.
bool UnmaskConfigRecord(std::string_view stored, void* record, size_t size);

// Reads at most size bytes of the file and adopts them as above; a missing, locked or short
// file leaves the record as it was and gives false.
bool ReadConfigRecord(const std::string& path, void* record, size_t size);
// Masks a copy of the record under a new key and writes it atomically; the in-memory record
// is not changed. A failed write leaves the old file.
[[nodiscard]] WriteResult WriteConfigRecord(const std::string& path, const void* record,
                                            size_t size);

template <class Record> bool ReadConfigRecord(const std::string& path, Record& record) {
    return ReadConfigRecord(path, &record, sizeof record);
}
template <class Record>
[[nodiscard]] WriteResult WriteConfigRecord(const std::string& path, const Record& record) {
    return WriteConfigRecord(path, &record, sizeof record);
}

} // namespace horalis
