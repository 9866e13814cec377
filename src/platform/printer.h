// The printer: the system's print spooler (CUPS), or a file. A report goes as one job of
// plain text (text/plain) of the bytes sent, handed to the spooler when it is finished.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace veldaru {

// The printer the program prints on, from the command line's --printer: empty for the
// user's default destination (lpoptions, LPDEST, the server's default), a queue's name,
// or "file:PATH" for a file written in its place.
void SelectPrinter(std::string destination);
const std::string& SelectedPrinter();

inline constexpr std::string_view kPrinterFilePrefix = "file:";

// Why the destination can never be printed on, in words, or "" when it may be: a file
// whose directory is missing or is no directory, a queue the spooler says it does not
// have. A spooler that does not answer (within its answer time) tells nothing: printing
// finds the fault then, as for a stopped queue.
std::string PrinterProblem(const std::string& destination);

// The destination in a few words: the queue's name, "file:PATH", or "the default
// printer" for none.
std::string PrinterName(const std::string& destination);

// One report on its way to the printer. A job that is dropped before Finish is
// cancelled: nothing of it is printed (a file keeps what was written).
class PrintJob {
 public:
  virtual ~PrintJob() = default;
  // False when the printer failed; nothing more can be sent then.
  virtual bool Send(std::string_view bytes) = 0;
  // Hands what was sent to the printer. False when it was refused.
  virtual bool Finish() = 0;
};

// The printer check: the destination exists, the server answers, the printer is neither
// stopped nor refusing jobs, it takes a job and firstBytes reach it. Nothing when any of
// that fails, and then nothing is printed: the printer fault. title names the job. The
// spooler has a few seconds to answer at each step; giveUp, when given, is asked while
// the check waits for it, and true ends the check as a failure.
std::unique_ptr<PrintJob> StartPrintJob(const std::string& destination, const std::string& title,
                                        std::string_view firstBytes,
                                        const std::function<bool()>& giveUp = {});

}  // namespace veldaru
