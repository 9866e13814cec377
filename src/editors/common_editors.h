// The common data editor (Data menu, Common Data, F9) and the three dialogs it opens
// from its "EDIT" markers. Each dialog edits working copies and stores them into
// programmingData.common on its own "OK"; what a sub-dialog stored stays stored whatever
// the COMMON DATA window does afterwards.
#pragma once

namespace veldaru {

// The COMMON DATA window: battery save (ZQ118) and time-out timer switches, scan resume
// time, TX scan clear, CTCSS reverse burst, the DTMF switch (shown only), dual watch
// pause and priority channel delay time.
void EditCommonData();

// BATTERY SAVE: the ON, OFF and RESUME times (ZQ118).
void EditBatterySave();

// TIME OUT TIMER: the TX time-out time and the TX inhibit time.
void EditTimeOutTimer();

// DTMF: auto PTT, first delay, tone on and tone off times, ANI transmit timing and the
// ANI code.
void EditDtmf();

}  // namespace veldaru
