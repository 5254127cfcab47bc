// The two directions of a record's field list: ImageWriter puts each visited field into the
// big-endian image, ImageReader takes it out, so one Visit function serves encode and decode.
#pragma once

#include <cstddef>
#include <cstdint>

#include "data/codecs/ByteCodec.h"

struct ImageWriter {
  ByteWriter out;
  void I32(size_t at, const int32_t& v) { out.I32(at, v); }
  void I16(size_t at, const int16_t& v) { out.I16(at, v); }
  void U8(size_t at, const uint8_t& v) { out.U8(at, v); }
  void F32(size_t at, const float& v) { out.F32(at, v); }
  template <typename T>
  void Pointer(size_t at, T* const&) { out.Pointer(at); }
  // A marker slot: the token 1 when the thing is present, read from a file or linked.
  template <typename T>
  void Marker(size_t at, T* const& p, const bool& present) { out.Marker(at, present || p != nullptr); }
  template <size_t N, typename T>
  void Bytes(size_t at, const T (&bytes)[N]) { out.Bytes(at, bytes, N); }
};

struct ImageReader {
  ByteReader in;
  void I32(size_t at, int32_t& v) { v = in.I32(at); }
  void I16(size_t at, int16_t& v) { v = in.I16(at); }
  void U8(size_t at, uint8_t& v) { v = in.U8(at); }
  void F32(size_t at, float& v) { v = in.F32(at); }
  // Pointers read from a file are never used.
  template <typename T>
  void Pointer(size_t, T*& p) { p = nullptr; }
  template <typename T>
  void Marker(size_t at, T*& p, bool& present) {
    p = nullptr;
    present = in.U32(at) != 0;
  }
  template <size_t N, typename T>
  void Bytes(size_t at, T (&bytes)[N]) { in.Bytes(at, bytes, N); }
};
