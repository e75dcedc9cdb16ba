#include "core/clock/Cls_DateTime_Turno.h"

#include <algorithm>

#include "core/session/session_context.h"
#include "platform/vb/error.h"

namespace {

int minute_of_day(vb::DateTime t) { return t.hour() * 60 + t.minute(); }

bool flag(const db::Value& v) { return !v.is_null() && !v.is_empty() && v.to_bool(); }

vb::DateTime time_or_midnight(const db::Value& v) {
  return v.is_null() || v.is_empty() ? vb::DateTime() : v.to_date();
}

}  // namespace

void Cls_DateTime_Turno::Load_From_Turno(const std::string& sOsin_Pkey,
                                         const std::string& sTurn_Pkey) {
  db::Connection& conn = Session().Connection();
  db::Recordset rs;
  if (!sOsin_Pkey.empty()) {
    rs = conn.open(
        "SELECT ostu_turn_inicio, ostu_turn_fim, ostu_turn_domingo, ostu_turn_segunda, "
        "ostu_turn_terca, ostu_turn_quarta, ostu_turn_quinta, ostu_turn_sexta, ostu_turn_sabado "
        "FROM OS_Interna_Turnos WHERE ostu_osin_fkey = $1 AND ostu_turn_fkey = $2",
        {sOsin_Pkey, sTurn_Pkey});
  } else {
    rs = conn.open(
        "SELECT turn_inicio, turn_fim, turn_domingo, turn_segunda, turn_terca, turn_quarta, "
        "turn_quinta, turn_sexta, turn_sabado FROM Turnos WHERE turn_pkey = $1",
        {sTurn_Pkey});
  }
  *this = Cls_DateTime_Turno();
  if (rs.EOF_()) return;
  Hora_Inicio = time_or_midnight(rs.Fields(0).Value());
  Hora_Fim = time_or_midnight(rs.Fields(1).Value());
  bool* days[] = {&Domingo, &Segunda, &Terca, &Quarta, &Quinta, &Sexta, &Sabado};
  for (int i = 0; i < 7; ++i) *days[i] = flag(rs.Fields(2 + i).Value());
}

bool Cls_DateTime_Turno::works_on(int weekday) const {
  switch (weekday) {
    case 1:
      return Domingo;
    case 2:
      return Segunda;
    case 3:
      return Terca;
    case 4:
      return Quarta;
    case 5:
      return Quinta;
    case 6:
      return Sexta;
    case 7:
      return Sabado;
    default:
      return false;
  }
}

double Cls_DateTime_Turno::Minutes_Between_Turns(vb::DateTime start, vb::DateTime end) const {
  if (start.day_number() != end.day_number()) {
    throw vb::RuntimeError(-1,
                           "Data da hora inicial e final não pertence ao mesmo dia, o que é "
                           "obrigatório.",
                           "Cls_DateTime_Turno.Minutes_Between_Turns()");
  }
  if (!works_on(start.weekday())) return 0;
  int a = minute_of_day(start), b = minute_of_day(end);
  int c = minute_of_day(Hora_Inicio), d = minute_of_day(Hora_Fim);
  if (d < a || b < c) return 0;
  return std::min(b, d) - std::max(a, c);
}
