// The date rules of repeatable titles: the day of a month a template names, the working day
// a due date counts to, and the placeholders of a title's description and document number
// expanded for its issue date.
#pragma once

#include <string>

#include "platform/vb/datetime.h"

namespace finance::recurring {

// The day of the base date's month, the month's last day when it is shorter; with
// `move_weekend` a Saturday or a Sunday becomes the following Monday (maybe next month).
vb::DateTime Calcular_Data_Dia(const vb::DateTime& base, int day, bool move_weekend);

// The n-th working day (Monday to Friday) of the base date's month: for a payable counted
// after the first of the month, for a receivable counting the first itself.
vb::DateTime working_day_due(const vb::DateTime& first_of_month, int n, bool payable);

// The text with "@DIA", "@MM", "@MMM", "@MMMM" and "@ANO", with or without an offset ("-n",
// n from 1 to 60: days, months or years earlier), replaced by the parts of the date, letters
// compared without regard to case; in January "@MM-1@ANO" and "@MM-1/@ANO" name last year.
std::string Substituir_Variaveis(const std::string& text, const vb::DateTime& date);

}  // namespace finance::recurring
