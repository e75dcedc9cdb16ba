-- Tables of this area that earlier areas read, with the columns known so far; the issue that
-- builds this area completes them in later files.

CREATE TABLE OS_Interna_Turnos (
  ostu_osin_fkey citext NOT NULL,
  ostu_turn_fkey citext NOT NULL,
  PRIMARY KEY (ostu_osin_fkey, ostu_turn_fkey),
  ostu_turn_desc citext,
  ostu_turn_inicio timestamp,
  ostu_turn_fim timestamp,
  ostu_turn_domingo smallint DEFAULT 0,
  ostu_turn_segunda smallint DEFAULT 0,
  ostu_turn_terca smallint DEFAULT 0,
  ostu_turn_quarta smallint DEFAULT 0,
  ostu_turn_quinta smallint DEFAULT 0,
  ostu_turn_sexta smallint DEFAULT 0,
  ostu_turn_sabado smallint DEFAULT 0
);
