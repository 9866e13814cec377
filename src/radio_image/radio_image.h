// The radio's 7744-byte memory image: how the programming data and the reference step
// become the 484 blocks of 16 bytes that the radio holds, block by block as the program
// protocol sends them, or all at once.
#pragma once

#include <array>
#include <cstdint>

#include "programming/programming_data.h"

namespace veldaru {

constexpr int kImageBlockBytes = 16;
constexpr int kImageBlocks = 484;
constexpr int kImageBytes = kImageBlocks * kImageBlockBytes;  // 1E40h

using ImageBlock = std::array<std::uint8_t, kImageBlockBytes>;  // d1 at [0] .. d16 at [15]
using RadioImage = std::array<std::uint8_t, kImageBytes>;       // address 0000h at [0]

// The blocks of the image that carry something.
constexpr int kHeaderBlock = 1;
constexpr int kReverseBurstBlock = 2;
constexpr int kLayoutBlock = 11;
constexpr int kFirstGroupBlock = 12;     // group g in block 11 + g
constexpr int kAniCodeBlock = 41;        // and 42
constexpr int kEmergencyCodeBlock = 43;  // and 44
constexpr int kCodeLengthBlock = 51;
constexpr int kDtmfBlock = 52;
// Record M: its receive block is 83 + 2M, its transmit block 84 + 2M.
constexpr int ReceiveBlockOf(int record) {
  return 83 + 2 * record;
}
constexpr int TransmitBlockOf(int record) {
  return 84 + 2 * record;
}

// The first image address of block b (1..484).
constexpr int AddressOfBlock(int block) {
  return (block - 1) * kImageBlockBytes;
}

// The synthesizer's reference oscillator, 12.6 MHz, in kHz.
constexpr double kReferenceOscillatorKhz = 12600.0;

// The first intermediate frequency as the receive side adds it to a frequency: the
// single-precision value of 44.95 MHz (44.95000076293945).
constexpr double kIfSinglePrecision = static_cast<double>(44.95f);

// Battery save times are counted in units of the single-precision 8.192 ms.
constexpr double kBatterySaveUnit = static_cast<double>(8.192f);

// The reference step puts the image in its 2.5 kHz mode, where every frequency carries
// its own reference divider.
bool InTwoAndAHalfKhzMode(double referenceStep);

// The reference divider R of the 2.5 kHz mode for one frequency (MHz): 2520 when it lies
// within 1 Hz of a multiple of 5 kHz, else 2016 within 1 Hz of a multiple of 6.25 kHz,
// else the r of 1261..2571 whose step 12600/r kHz comes closest (under 5000 Hz, ties to
// the smaller r). 0 when no r comes under 5000 Hz or the frequency is beyond any the
// radio could hold.
int ReferenceDividerFor(double mhz);

// The 17-bit synthesizer divider N' of one frequency (MHz) with the step s (kHz), packed
// for the band: the receive side divides the local oscillator frequency, the transmit side
// the frequency itself. 0 when the step is not above 0 or the divider cannot be computed.
std::int64_t ReceiveDivider(double mhz, double stepKhz, int freqBand);
std::int64_t TransmitDivider(double mhz, double stepKhz, int freqBand);

// N' as a field holds it (packed for the band) back to the divider itself.
std::int64_t UnpackForBand(std::int64_t packed, int freqBand);

// 800h plus the code's octal digits for DCS index 1..104 (023 gives 813h); 0 outside.
int DcsWord(int dcsIndex);

// The receive filter of a receive frequency (MHz): 7Fh around 150 MHz, ... FEh outside VHF.
std::uint8_t BandFilterCode(double mhz);

// The DTMF code of a code character: "1"-"9" 1-9, "A"-"D" 10-13, "*" 14, "#" 15, else 0.
int DtmfCode(char c);

// Builds the image block by block as the program protocol sends it, with the state one
// pass carries from block to block: T (the channels in use) taken at block 11, the ANI
// and emergency flags set by blocks 41 and 43 and read by block 52, and the position of
// the next receive block in its group. The data must outlive the builder.
class ImageBuilder {
 public:
  ImageBuilder(const ProgrammingData& data, double referenceStep);

  // Back to the start of a pass: no T, flags cleared, group 1 channel 1.
  void StartPass();

  // The 16 bytes of block b (1..484); 00h bytes for any other b.
  ImageBlock BuildImageBlock(int block);

 private:
  ImageBlock ReceiveBlock(int record);

  const ProgrammingData& data_;
  double referenceStep_;
  int channelsInUse_ = 0;
  bool aniFlag_ = false;
  bool emergencyFlag_ = false;
  int group_ = 1;
  int groupChannel_ = 1;
};

// The whole image, one pass of the builder.
RadioImage EncodeImage(const ProgrammingData& data, double referenceStep);

// Block b (1..484) of an image.
ImageBlock BlockOfImage(const RadioImage& image, int block);

}  // namespace veldaru
