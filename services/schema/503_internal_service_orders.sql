-- Internal service orders: the maintenance of the company's own equipment, with the operators'
-- time entries (the shifts an order affected are kept in OS_Interna_Turnos). The number is
-- unique, so two workstations can never store one number twice.
CREATE TABLE IF NOT EXISTS OS_Interna (
  osin_pkey citext PRIMARY KEY DEFAULT NEWID(),
  osin_docu_numb citext NOT NULL,
  osin_tosi_fkey citext,
  osin_ouqu_fkey citext,
  osin_regi_date timestamp,
  osin_data_hora_abertura timestamp,
  osin_data_hora_fechamento timestamp,
  osin_parada_inicio timestamp,
  osin_parada_termino timestamp,
  osin_sres_fkey citext,
  osin_descricao_problema citext,
  osin_acao_tomada citext,
  osin_tempo_total_os double precision DEFAULT 0,
  osin_tempo_total_parada double precision DEFAULT 0,
  osin_cuse_upda_fkey citext,
  osin_natureza citext
);
CREATE UNIQUE INDEX IF NOT EXISTS os_interna_number ON OS_Interna (osin_docu_numb);
CREATE INDEX IF NOT EXISTS os_interna_number_digits
  ON OS_Interna (voq_digit_number(btrim(osin_docu_numb::text)));
CREATE INDEX IF NOT EXISTS os_interna_emission ON OS_Interna (osin_regi_date);

CREATE TABLE IF NOT EXISTS OS_Interna_Apontamentos (
  osap_pkey citext PRIMARY KEY DEFAULT NEWID(),
  osap_osin_fkey citext NOT NULL,
  osap_tcpr_fkey citext,
  osap_data timestamp,
  osap_tempo numeric(19,2) DEFAULT 0
);
CREATE INDEX IF NOT EXISTS os_interna_apontamentos_order ON OS_Interna_Apontamentos (osap_osin_fkey);
CREATE INDEX IF NOT EXISTS os_interna_apontamentos_operator ON OS_Interna_Apontamentos (osap_tcpr_fkey);
