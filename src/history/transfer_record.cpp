/*
 * Makes the values that go into a transfer record: digests, the UTC time, a uid, the host name and
 * what a radio's data says of it. The functions share no state and need no order; DescribeRadio
 * alone writes into a record, and only into its model, band, ani and emergency.
 */
#include "history/transfer_record.h"

#include <openssl/evp.h>
#include <sys/random.h>
#include <unistd.h>

#include <array>

#include "programming/radio_models.h"

namespace veldaru {

namespace {

constexpr const char* kResults[] = {kResultProgrammed, kResultRead,   kResultVerified,
                                    kResultDifferent,  kResultFailed, kResultStopped};

std::string Hex(const unsigned char* bytes, std::size_t count) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string text;
  for (std::size_t i = 0; i < count; ++i) {
    // High four bits first: the byte 0xA7 gives "a7".
    text += kDigits[bytes[i] >> 4];
    text += kDigits[bytes[i] & 0x0F];
  }
  return text;
}

std::string Trimmed(std::string text) {
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

}  // namespace

std::span<const char* const> TransferResults() {
  return kResults;
}

std::string Sha256Hex(std::string_view bytes) {
  std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
  unsigned int size = 0;
  // SHA-256 fills 32 bytes, which makes 64 digits. Empty input has a digest too, so "" means
  // failure.
  if (EVP_Digest(bytes.data(), bytes.size(), digest.data(), &size, EVP_sha256(), nullptr) != 1) {
    return "";
  }
  return Hex(digest.data(), size);
}

std::string Sha256Hex(std::span<const std::uint8_t> bytes) {
  return Sha256Hex(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

std::string UtcTimeText(std::time_t when) {
  std::tm utc{};
  gmtime_r(&when, &utc);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc);
  return text;
}

std::string NewRecordUid() {
  std::array<unsigned char, 16> bytes{};
  std::size_t got = 0;
  while (got < bytes.size()) {
    const ssize_t n = getrandom(bytes.data() + got, bytes.size() - got, 0);
    if (n <= 0) break;
    got += static_cast<std::size_t>(n);
  }
  return Hex(bytes.data(), bytes.size());
}

std::string HostName() {
  char name[256] = {};
  // The last byte is held back and stays zero, so the name is terminated whatever its length.
  if (gethostname(name, sizeof name - 1) != 0) return "";
  return name;
}

void DescribeRadio(TransferRecord& record, const ProgrammingData& data) {
  record.model = ModelName(data.radioModel);
  record.band = BandName(data.freqBand);
  record.ani = Trimmed(data.common.aniCode);
  int sender = 0;
  // Channels count from 1, and sender 0 means none. An emergencyChannel out of range leaves it to
  // the scan: with 0 there and channels 3 and 7 marked kEmergency, 3 is taken.
  if (data.emergencyChannel >= 1 && data.emergencyChannel <= kChannelRecords) {
    sender = data.emergencyChannel;
  }
  for (int r = 1; sender == 0 && r <= kChannelRecords; ++r) {
    if (data.channel[r].aniEmergency == kEmergency) sender = r;
  }
  record.emergency = sender == 0 ? "" : Trimmed(data.channel[sender].emergencyCode.str());
}

}  // namespace veldaru
