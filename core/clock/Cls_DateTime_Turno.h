// Cls_DateTime_Turno: one work shift as the minute counts use it, the times of day it starts
// and ends and the weekdays it works. A shift starts and ends within one day.
#pragma once

#include <string>

#include "platform/vb/datetime.h"

class Cls_DateTime_Turno {
 public:
  vb::DateTime Hora_Inicio;  // only hour and minute count
  vb::DateTime Hora_Fim;
  bool Domingo = false;
  bool Segunda = false;
  bool Terca = false;
  bool Quarta = false;
  bool Quinta = false;
  bool Sexta = false;
  bool Sabado = false;

  // Fills the fields from the copy of the shift kept with the internal service order
  // (`OS_Interna_Turnos`) when an order key is given, else from the register `Turnos`. With no
  // such row both times are 00:00 and no weekday works, so the shift counts nothing.
  void Load_From_Turno(const std::string& sOsin_Pkey, const std::string& sTurn_Pkey);

  // The minutes of start..end (one calendar day) inside the shift: 0 when the shift does not
  // work on that weekday. Minutes are hour × 60 + minute; seconds play no part. Start and end
  // on different days raise run-time error -1.
  double Minutes_Between_Turns(vb::DateTime start, vb::DateTime end) const;

  // Whether the shift works on a weekday, 1 = Sunday .. 7 = Saturday.
  bool works_on(int weekday) const;
};
