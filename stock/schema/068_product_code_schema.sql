-- Product code patterns: a mask with a run of "?" positions that receive a running number,
-- with the description and alias suggested for products made with it.
CREATE TABLE IF NOT EXISTS Product_Code_Schema (
  paco_pkey citext PRIMARY KEY DEFAULT NEWID(),
  paco_ente citext,
  paco_code citext,
  paco_desc citext,
  paco_exem citext,
  paco_mask citext,
  paco_init_posi smallint DEFAULT 1,
  paco_posi_leng smallint DEFAULT 0,
  paco_use_descartavel smallint DEFAULT 0,
  paco_desc_sugerida citext,
  paco_alia_sugerida citext
);
