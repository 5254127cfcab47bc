// Big-endian reading and writing of record images, shared by every record codec.
// Only codecs use these; nothing else in the program knows a byte offset.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>


// Reads fields at fixed offsets of an image whose size the caller has already checked.
class ByteReader {
public:
  explicit ByteReader(std::span<const uint8_t> image) : image_(image) {}

  uint8_t U8(size_t at) const { return image_[at]; }
  int16_t I16(size_t at) const { return static_cast<int16_t>(U16(at)); }
  uint16_t U16(size_t at) const {
    return static_cast<uint16_t>((image_[at] << 8) | image_[at + 1]);
  }
  uint32_t U32(size_t at) const {
    return (uint32_t{image_[at]} << 24) | (uint32_t{image_[at + 1]} << 16) |
           (uint32_t{image_[at + 2]} << 8) | uint32_t{image_[at + 3]};
  }
  int32_t I32(size_t at) const { return static_cast<int32_t>(U32(at)); }
  float F32(size_t at) const { return std::bit_cast<float>(U32(at)); }
  void Bytes(size_t at, void* out, size_t count) const {
    std::memcpy(out, image_.data() + at, count);
  }
  std::span<const uint8_t> Sub(size_t at, size_t count) const { return image_.subspan(at, count); }
  size_t size() const { return image_.size(); }

private:
  std::span<const uint8_t> image_;
};

// Writes fields at fixed offsets of an image of the record's exact size.
class ByteWriter {
public:
  explicit ByteWriter(std::span<uint8_t> image) : image_(image) {}

  void U8(size_t at, uint8_t v) { image_[at] = v; }
  void U16(size_t at, uint16_t v) {
    image_[at] = static_cast<uint8_t>(v >> 8);
    image_[at + 1] = static_cast<uint8_t>(v);
  }
  void I16(size_t at, int16_t v) { U16(at, static_cast<uint16_t>(v)); }
  void U32(size_t at, uint32_t v) {
    image_[at] = static_cast<uint8_t>(v >> 24);
    image_[at + 1] = static_cast<uint8_t>(v >> 16);
    image_[at + 2] = static_cast<uint8_t>(v >> 8);
    image_[at + 3] = static_cast<uint8_t>(v);
  }
  void I32(size_t at, int32_t v) { U32(at, static_cast<uint32_t>(v)); }
  void F32(size_t at, float v) { U32(at, std::bit_cast<uint32_t>(v)); }
  void Bytes(size_t at, const void* in, size_t count) {
    std::memcpy(image_.data() + at, in, count);
  }
  // A run-time pointer slot: files never carry an address.
  void Pointer(size_t at) { U32(at, 0); }
  // A slot whose non-zero value means "present" to a reader: the token 1, never an address.
  void Marker(size_t at, bool present) { U32(at, present ? 1u : 0u); }
  std::span<uint8_t> Sub(size_t at, size_t count) { return image_.subspan(at, count); }
  size_t size() const { return image_.size(); }

private:
  std::span<uint8_t> image_;
};

