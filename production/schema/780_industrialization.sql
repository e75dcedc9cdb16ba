-- Subcontracted industrialization: the groups that classify the work sent to subcontractors,
-- the processes (one subcontractor's work on the company's materials) and the items each one
-- sends, with their quantities and unit costs.
CREATE TABLE IF NOT EXISTS Industrialization_Group (
  ingr_pkey citext PRIMARY KEY,
  ingr_code citext NOT NULL UNIQUE,
  ingr_desc citext NOT NULL
);
-- The numbering of the groups reads their codes by value.
CREATE INDEX IF NOT EXISTS industrialization_group_code_value
  ON Industrialization_Group (voq_digit_number(btrim(ingr_code::text)));
CREATE UNIQUE INDEX IF NOT EXISTS industrialization_group_desc ON Industrialization_Group (ingr_desc);

CREATE TABLE IF NOT EXISTS Industrialization (
  indu_pkey citext PRIMARY KEY,
  indu_docu_numb citext NOT NULL UNIQUE,
  indu_site citext,
  indu_dist_fkey citext NOT NULL REFERENCES Distributor (dist_pkey),
  indu_ingr_fkey citext REFERENCES Industrialization_Group (ingr_pkey),
  indu_data_envio timestamp,
  indu_data_retorno timestamp,
  -- 0 open, 1 sent, 2 returned, 3 cancelled
  indu_status smallint NOT NULL DEFAULT 0 CHECK (indu_status BETWEEN 0 AND 3),
  indu_obs citext,
  indu_regi_date timestamp NOT NULL,
  indu_regi_empl_fkey citext,
  -- Raised by every save: a workstation saving a process it loaded before another's save is
  -- refused instead of overwriting it.
  indu_versao integer NOT NULL DEFAULT 1
);
CREATE INDEX IF NOT EXISTS industrialization_number_value
  ON Industrialization (voq_digit_number(btrim(indu_docu_numb::text)));
CREATE INDEX IF NOT EXISTS industrialization_regi_date ON Industrialization (indu_regi_date);
CREATE INDEX IF NOT EXISTS industrialization_group ON Industrialization (indu_ingr_fkey);

CREATE TABLE IF NOT EXISTS Industrialization_Item (
  init_pkey citext PRIMARY KEY,
  init_indu_fkey citext NOT NULL REFERENCES Industrialization (indu_pkey) ON DELETE CASCADE,
  init_seq integer NOT NULL,
  init_prod_fkey citext NOT NULL REFERENCES Product (prod_pkey),
  init_qtde numeric(19,4) NOT NULL CHECK (init_qtde > 0),
  init_unit_cust numeric(19,4) NOT NULL DEFAULT 0 CHECK (init_unit_cust >= 0),
  UNIQUE (init_indu_fkey, init_seq)
);

-- The movement type with which goods come back from industrialization. A database that
-- already holds the key keeps its row.
INSERT INTO VOQ_Setting (sett_pkey, sett_type, sett_valu, sett_desc, sett_modu) VALUES
  ('INDU_IN_MOTY_FKEY', 'S', '', 'Tipo de movimento (chave) do retorno das mercadorias enviadas para industrialização', 'VoqMarn')
ON CONFLICT DO NOTHING;
