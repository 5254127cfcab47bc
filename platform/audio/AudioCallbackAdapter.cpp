// The callback adapter: outputs silenced, denormals flushed, the real-time mark set.
#include "platform/audio/AudioCallbackAdapter.h"

#include <cstring>

#include "platform/realtime/RealtimeThread.h"

#if defined(__x86_64__) || defined(__i386__)
#include <xmmintrin.h>
#endif

namespace {

#if defined(__x86_64__) || defined(__i386__)
using FloatMode = unsigned int;
// Wraps one call of the program in a prepared thread state and puts that state back afterwards.
// The outputs are zeroed before anything else, then the floating-point mode and the real-time mark
// are saved, changed and restored around the callback. The processor-specific part is chosen at
// compile time behind one pair of functions, which do nothing on other processors.
constexpr unsigned int kFlushDenormals = 0x8040;  // MXCSR flush-to-zero | denormals-are-zero
FloatMode EnterFlushMode() noexcept {
  const FloatMode saved = _mm_getcsr();
  // The bits are added to the saved mode, so rounding and exception masks stay as the thread had
  // them.
  _mm_setcsr(saved | kFlushDenormals);
  return saved;
}
void LeaveFlushMode(FloatMode saved) noexcept { _mm_setcsr(saved); }
#elif defined(__aarch64__)
using FloatMode = unsigned long;
constexpr unsigned long kFlushDenormals = 1ul << 24;  // FPCR.FZ
FloatMode EnterFlushMode() noexcept {
  FloatMode saved;
  asm volatile("mrs %0, fpcr" : "=r"(saved));
  asm volatile("msr fpcr, %0" ::"r"(saved | kFlushDenormals));
  return saved;
}
void LeaveFlushMode(FloatMode saved) noexcept { asm volatile("msr fpcr, %0" ::"r"(saved)); }
#else
using FloatMode = int;
FloatMode EnterFlushMode() noexcept { return 0; }
void LeaveFlushMode(FloatMode) noexcept {}
#endif

// Accepts a missing list and skips buffers without data or size. Two channels of 512 frames clear
// 2 * 512 * 4 = 4096 bytes.
void SilenceOutputs(AudioBufferList* output) noexcept {
  if (!output || !output->buffers) return;
  for (int32_t b = 0; b < output->count; ++b) {
    const AudioBuffer& buffer = output->buffers[b];
    if (buffer.data && buffer.channels > 0 && buffer.frames > 0) {
      std::memset(buffer.data, 0,
                  sizeof(float) * static_cast<size_t>(buffer.channels) *
                      static_cast<size_t>(buffer.frames));
    }
  }
}

}  // namespace

int32_t RunAudioCallback(AudioIOProc proc, const AudioBufferList* input,
                         AudioBufferList* output) noexcept {
  // Comes before the null test, so a missing callback, or one that leaves a buffer unwritten,
  // plays silence.
  SilenceOutputs(output);
  if (!proc) return 0;
  // The earlier mark is kept rather than assumed false, so a thread already marked real-time stays
  // so after the call.
  const bool wasRealtime = IsRealtimeThread();
  const FloatMode saved = EnterFlushMode();
  MarkRealtimeThread(true);
  const int32_t result = proc(input, output);
  MarkRealtimeThread(wasRealtime);
  LeaveFlushMode(saved);
  return result;
}
