#pragma once

namespace vantorix {

class Quellar;

// The five numeric fields' change handling: a number is taken at once; other
// text is answered by a beep and the last good value; an empty field waits.
void txtHmin_Change(Quellar& app);
void txtHmax_Change(Quellar& app);
void txtLmin_Change(Quellar& app);
void txtLmax_Change(Quellar& app);
void txtWait_Change(Quellar& app);

}  // namespace vantorix
