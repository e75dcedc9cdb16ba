-- Cost centres with their groups, their place in the dotted tree, the saved apportionment
-- profiles and the cost-centre shares of payable titles. A cost centre or group still used by
-- another row cannot be deleted: the references below refuse it (existing rows are left as
-- they are, new ones are checked).
ALTER TABLE Account_Group
  ADD COLUMN IF NOT EXISTS accg_ente citext,
  ADD COLUMN IF NOT EXISTS accg_site citext;

ALTER TABLE Account
  ADD COLUMN IF NOT EXISTS acco_ente citext,
  ADD COLUMN IF NOT EXISTS acco_site citext,
  ADD COLUMN IF NOT EXISTS acco_default smallint DEFAULT 0,
  ADD COLUMN IF NOT EXISTS acco_classificacao citext,
  ADD COLUMN IF NOT EXISTS acco_classificacao_ordem integer,
  ADD COLUMN IF NOT EXISTS acco_codigo_resumido citext,
  ADD COLUMN IF NOT EXISTS acco_inativo smallint DEFAULT 0;

-- The tree is read in node order; new codes are the highest all-digit code plus one.
CREATE INDEX IF NOT EXISTS account_tree_order
  ON Account (acco_classificacao_ordem) WHERE acco_classificacao IS NOT NULL;
CREATE INDEX IF NOT EXISTS account_code_number ON Account (voq_digit_number(btrim(acco_code::text)));

ALTER TABLE Account ADD CONSTRAINT account_group_fk FOREIGN KEY (acco_accg_fkey)
  REFERENCES Account_Group (accg_pkey) ON UPDATE CASCADE NOT VALID;

CREATE TABLE IF NOT EXISTS QIX_Centro_Custo_Perfil (
  cctpl_id integer PRIMARY KEY,
  cctpl_nome citext,
  cctpl_memo text
);
CREATE TABLE IF NOT EXISTS QIX_Centro_Custo_Perfil_Item (
  cctpi_id integer PRIMARY KEY,
  cctpi_cctpl_id integer REFERENCES QIX_Centro_Custo_Perfil (cctpl_id),
  cctpi_acco_fkey citext REFERENCES Account (acco_pkey) ON UPDATE CASCADE,
  cctpi_percentual numeric(19,4) DEFAULT 0
);
CREATE INDEX IF NOT EXISTS qix_centro_custo_perfil_item_profile
  ON QIX_Centro_Custo_Perfil_Item (cctpi_cctpl_id);
CREATE INDEX IF NOT EXISTS qix_centro_custo_perfil_item_account
  ON QIX_Centro_Custo_Perfil_Item (cctpi_acco_fkey);

CREATE TABLE IF NOT EXISTS Account_ToPay_Account (
  toac_pkey citext PRIMARY KEY,
  toac_topa_fkey citext,
  toac_acco_fkey citext REFERENCES Account (acco_pkey) ON UPDATE CASCADE,
  toac_percent numeric(19,4) DEFAULT 0,
  toac_expo_date timestamp
);
CREATE INDEX IF NOT EXISTS account_topay_account_title ON Account_ToPay_Account (toac_topa_fkey);
CREATE INDEX IF NOT EXISTS account_topay_account_centre ON Account_ToPay_Account (toac_acco_fkey);

-- The data of titles that the mass change of marked titles sets.
ALTER TABLE Account_ToReceive
  ADD COLUMN IF NOT EXISTS tore_acpo_fkey citext,
  ADD COLUMN IF NOT EXISTS tore_cafl_fkey citext,
  ADD COLUMN IF NOT EXISTS tore_bank_fkey citext,
  ADD COLUMN IF NOT EXISTS tore_baixa_bank_fkey citext,
  ADD COLUMN IF NOT EXISTS tore_data_carteira timestamp;
ALTER TABLE Account_ToPay
  ADD COLUMN IF NOT EXISTS topa_acpo_fkey citext,
  ADD COLUMN IF NOT EXISTS topa_acpa_fkey citext,
  ADD COLUMN IF NOT EXISTS topa_cafl_fkey citext,
  ADD COLUMN IF NOT EXISTS topa_bank_fkey citext,
  ADD COLUMN IF NOT EXISTS topa_baixa_bank_fkey citext,
  ADD COLUMN IF NOT EXISTS topa_data_carteira timestamp;

INSERT INTO voq_tableinfo (tabi_pkey, tabi_alia, tabi_code_size, tabi_user_name, tabi_site)
VALUES ('Account', 'acco', 3, 'Centros de Custo', 1),
       ('Account_Group', 'accg', 4, 'Grupos de Centros de Custo', 1),
       ('QIX_Centro_Custo_Perfil_Item', 'cctp', 0, 'Perfis de Centro de Custo', 0),
       ('Account_ToPay_Account', 'toac', 0, 'Rateio de Títulos a Pagar', 0)
ON CONFLICT (tabi_pkey) DO NOTHING;
