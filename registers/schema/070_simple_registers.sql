-- The simple master-data registers: nationalities, marital states, currencies, budget
-- positions, job positions, sales order types and supplier types, and the competitors the
-- budget position dialog adds. Flags are smallint (1 or 0); colours are RGB integers.

CREATE TABLE Nationality (
  nati_pkey citext PRIMARY KEY,  -- company code followed by the code
  nati_ente citext,
  nati_code citext,
  nati_desc citext
);

CREATE TABLE Marital_State (
  mars_pkey citext PRIMARY KEY,
  mars_ente citext,
  mars_code citext,
  mars_desc citext
);

-- A currency is keyed on its code alone: one list serves every company.
CREATE TABLE Monetary (
  mone_pkey citext PRIMARY KEY,
  mone_code citext,
  mone_desc citext,
  mone_symb citext,
  mone_dolar_americano smallint NOT NULL DEFAULT 0,
  mone_euro smallint NOT NULL DEFAULT 0
);

CREATE TABLE Budget_Position (
  bupo_pkey citext PRIMARY KEY,  -- exactly five characters: company code and the code
  bupo_ente citext,
  bupo_code citext,
  bupo_desc citext,
  bupo_color integer NOT NULL DEFAULT 16777215,  -- white
  bupo_sebu_aberto smallint NOT NULL DEFAULT 0,
  bupo_sebu_parcial smallint NOT NULL DEFAULT 0,
  bupo_sebu_fechado smallint NOT NULL DEFAULT 0,
  bupo_sebu_revisado smallint NOT NULL DEFAULT 0,
  bupo_cgrp_fkey citext,  -- NULL: every user may choose the position
  bupo_inativo smallint NOT NULL DEFAULT 0,
  bupo_bloquear_uso_manual smallint NOT NULL DEFAULT 0,
  bupo_posicao_final_bloqueada smallint NOT NULL DEFAULT 0,
  bupo_exige_proxima_acao smallint NOT NULL DEFAULT 0,
  bupo_proxima_acao_dias integer NOT NULL DEFAULT 0,
  bupo_exige_observacao smallint NOT NULL DEFAULT 0,
  bupo_exige_email smallint NOT NULL DEFAULT 0,
  bupo_exige_telefone smallint NOT NULL DEFAULT 0,
  bupo_exige_perda_concorrente smallint NOT NULL DEFAULT 0,
  bupo_exige_perda_motivo smallint NOT NULL DEFAULT 0,
  bupo_exige_senha smallint NOT NULL DEFAULT 0
);

-- Job positions belong to a company and a branch: key = company, branch and a 7-digit code.
CREATE TABLE Position (
  posi_pkey citext PRIMARY KEY,
  posi_ente citext,
  posi_site citext,
  posi_code citext,
  posi_desc citext,
  posi_hour_free smallint,
  posi_acti smallint,
  posi_memo citext
);

CREATE TABLE Sell_Order_Position (
  sopo_pkey citext PRIMARY KEY,
  sopo_ente citext,
  sopo_code citext,
  sopo_desc citext,
  sopo_color integer NOT NULL DEFAULT 16777215,  -- white
  sopo_entrega_padrao integer NOT NULL DEFAULT 0,
  sopo_default smallint NOT NULL DEFAULT 0
);

-- Supplier types: the code alone is the key; each switch makes a supplier field mandatory.
ALTER TABLE Distributor_Type
  ADD COLUMN IF NOT EXISTS dity_code citext,
  ADD COLUMN IF NOT EXISTS dity_obrg_cnpj_cpf smallint NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS dity_obrg_ie_rg smallint NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS dity_obrg_adrr smallint NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS dity_obrg_city smallint NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS dity_obrg_stat smallint NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS dity_obrg_phon smallint NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS dity_obrg_ramo smallint NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS dity_obrg_data_nasc smallint NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS dity_obrg_email_comerc smallint NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS dity_obrg_email_nfe smallint NOT NULL DEFAULT 0;

-- A supplier's type must exist while the supplier points to it (no type is NULL). Rows
-- written before this rule are not checked again.
ALTER TABLE Distributor
  ADD CONSTRAINT distributor_dity_fkey FOREIGN KEY (dist_dity_fkey)
  REFERENCES Distributor_Type (dity_pkey) NOT VALID;

-- Competitors of sales budgets. Id and code are numbered by the core's numbering; the name is
-- unique, as the dialog that adds them checks, so that two workstations cannot add it twice.
CREATE TABLE CRM_Concorrentes (
  cconc_id integer PRIMARY KEY,
  cconc_codigo citext,
  cconc_nome citext NOT NULL
);
CREATE UNIQUE INDEX crm_concorrentes_nome ON CRM_Concorrentes (lower(btrim(cconc_nome::text)));
CREATE INDEX crm_concorrentes_codigo ON CRM_Concorrentes (voq_digit_number(btrim(cconc_codigo::text)));

-- The next free code of each register reads the key's trailing digits through these indexes.
CREATE INDEX nationality_code_number ON Nationality (voq_digit_number(right(nati_pkey::text, 3)));
CREATE INDEX marital_state_code_number ON Marital_State (voq_digit_number(right(mars_pkey::text, 3)));
CREATE INDEX monetary_code_number ON Monetary (voq_digit_number(right(mone_pkey::text, 3)));
CREATE INDEX budget_position_code_number ON Budget_Position (voq_digit_number(right(bupo_pkey::text, 3)));
CREATE INDEX position_code_number ON Position (voq_digit_number(right(posi_pkey::text, 7)));
CREATE INDEX sell_order_position_code_number
  ON Sell_Order_Position (voq_digit_number(right(sopo_pkey::text, 3)));
CREATE INDEX distributor_type_code_number
  ON Distributor_Type (voq_digit_number(right(dity_pkey::text, 5)));

INSERT INTO voq_tableinfo (tabi_pkey, tabi_alia, tabi_code_size, tabi_user_name, tabi_site)
VALUES ('Nationality', 'nati', 3, 'Nacionalidades', 0),
       ('Marital_State', 'mars', 3, 'Estado Civil', 0),
       ('Monetary', 'mone', 3, 'Unidade Monetária', 0),
       ('Budget_Position', 'bupo', 3, 'Posição de Orçamentos', 0),
       ('Position', 'posi', 7, 'Posição - Cargos', 0),
       ('Sell_Order_Position', 'sopo', 3, 'Tipos de Pedido de Venda e Nota Fiscal', 0),
       ('Distributor_Type', 'dity', 5, 'Tipos de Fornecedor', 0),
       ('CRM_Concorrentes', 'cconc', 3, 'Concorrentes', 0)
ON CONFLICT (tabi_pkey) DO NOTHING;
