-- Credits given to a customer when the goods a sales return takes back are worth more than
-- the goods taken in exchange; the credit voucher prints one row.
CREATE TABLE IF NOT EXISTS Customer_Credit (
  cred_pkey citext PRIMARY KEY DEFAULT NEWID(),
  cred_regi_date timestamp,
  cred_cust_fkey citext,
  cred_cuse_fkey citext,
  cred_value numeric(19,4) DEFAULT 0,
  cred_memo text
);
CREATE INDEX IF NOT EXISTS customer_credit_customer ON Customer_Credit (cred_cust_fkey);

-- The reference tables of the agronomic prescriptions: crops, diagnoses, seasons of
-- application, chemical groups, the responsible agronomists and their ART numbers.
CREATE TABLE IF NOT EXISTS Culturas (
  cult_pkey citext PRIMARY KEY,
  cult_desc citext
);
CREATE TABLE IF NOT EXISTS diagnosticos (
  diag_pkey citext PRIMARY KEY,
  diag_desc citext
);
CREATE TABLE IF NOT EXISTS epocas (
  epoc_pkey citext PRIMARY KEY,
  epoc_desc citext
);
CREATE TABLE IF NOT EXISTS GrupoQuimicos (
  grqm_pkey citext PRIMARY KEY,
  grqm_desc citext
);
CREATE TABLE IF NOT EXISTS Responsaveis (
  resp_pkey citext PRIMARY KEY,
  resp_desc citext,
  resp_addr citext,
  resp_numb citext,
  resp_city citext,
  resp_stat citext,
  resp_crea citext,
  resp_cpf citext
);
CREATE TABLE IF NOT EXISTS Numeracao_ART (
  nure_pkey citext PRIMARY KEY DEFAULT NEWID(),
  nure_resp_fkey citext,
  nure_art citext,
  nure_sequ integer,
  nure_qty integer DEFAULT 0,
  nure__qty_use integer DEFAULT 0,
  CONSTRAINT numeracao_art_within_quantity CHECK (nure__qty_use <= nure_qty)
);
CREATE INDEX IF NOT EXISTS numeracao_art_agronomist ON Numeracao_ART (nure_resp_fkey, nure_pkey);

-- How a product is used on a crop against a diagnosis.
ALTER TABLE padroes
  ADD COLUMN IF NOT EXISTS padr_cult_fkey citext,
  ADD COLUMN IF NOT EXISTS padr_diag_fkey citext,
  ADD COLUMN IF NOT EXISTS padr_apli citext,
  ADD COLUMN IF NOT EXISTS padr_inte citext,
  ADD COLUMN IF NOT EXISTS padr_dosa citext;

-- What the prescription editor completes: the agronomist, the ART and its two sequences, the
-- area, application, season and observation.
ALTER TABLE Receitas
  ADD COLUMN IF NOT EXISTS rece_resp_fkey citext,
  ADD COLUMN IF NOT EXISTS rece_nure_fkey citext,
  ADD COLUMN IF NOT EXISTS rece_sequ integer,
  ADD COLUMN IF NOT EXISTS rece_resp_sequ integer,
  ADD COLUMN IF NOT EXISTS rece_area citext,
  ADD COLUMN IF NOT EXISTS rece_aplic numeric(19,4),
  ADD COLUMN IF NOT EXISTS rece_epoc_fkey citext,
  ADD COLUMN IF NOT EXISTS rece_memo text;
CREATE INDEX IF NOT EXISTS receitas_registration ON Receitas (rece_data_regi DESC);
CREATE INDEX IF NOT EXISTS receitas_agronomist ON Receitas (rece_resp_fkey, rece_resp_sequ);
