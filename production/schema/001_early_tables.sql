-- Tables of this area that earlier areas read, with the columns known so far; the issue that
-- builds this area completes them in later files.

-- Work shifts, maintained outside the system, and the copy an internal service order keeps.
CREATE TABLE Turnos (
  turn_pkey citext PRIMARY KEY,
  turn_desc citext,
  turn_inicio timestamp,
  turn_fim timestamp,
  turn_domingo smallint DEFAULT 0,
  turn_segunda smallint DEFAULT 0,
  turn_terca smallint DEFAULT 0,
  turn_quarta smallint DEFAULT 0,
  turn_quinta smallint DEFAULT 0,
  turn_sexta smallint DEFAULT 0,
  turn_sabado smallint DEFAULT 0,
  turn_padrao integer
);
