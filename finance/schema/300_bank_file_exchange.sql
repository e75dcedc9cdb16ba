-- Bank file exchange: the CNAB parameters of each bank account, the banks' occurrence codes,
-- the recorded collection files (their account, sequence, author, content and a digest that
-- tells a return file already received) and the lines of each file.

CREATE TABLE Bank_Account_CNABParameters (
  bacp_pkey citext PRIMARY KEY DEFAULT NEWID(),
  bacp_bacc_fkey citext NOT NULL,
  bacp_cnpa_fkey citext NOT NULL,
  bacp_valu citext
);
CREATE INDEX bank_account_cnabparameters_account
  ON Bank_Account_CNABParameters (bacp_bacc_fkey, bacp_cnpa_fkey);
CREATE INDEX bank_account_cnabparameters_value ON Bank_Account_CNABParameters (bacp_valu);

ALTER TABLE bank_returnvalue
  ADD COLUMN IF NOT EXISTS barv_bank_fkey citext,
  ADD COLUMN IF NOT EXISTS barv_type_cnab citext,
  ADD COLUMN IF NOT EXISTS barv_quit boolean DEFAULT false;
CREATE INDEX IF NOT EXISTS bank_returnvalue_code
  ON bank_returnvalue (barv_bank_fkey, barv_type_cnab, barv_code);

ALTER TABLE cnab_file
  ADD COLUMN IF NOT EXISTS cnfi_bacc_fkey citext,
  ADD COLUMN IF NOT EXISTS cnfi_sequ citext,
  ADD COLUMN IF NOT EXISTS cnfi_regi_empl_fkey citext,
  ADD COLUMN IF NOT EXISTS cnfi_file bytea,
  ADD COLUMN IF NOT EXISTS cnfi_file_md5 citext;
-- The file sequence is the highest of the account's (or of all files) plus one.
CREATE INDEX IF NOT EXISTS cnab_file_sequence ON cnab_file (voq_digit_number(btrim(cnfi_sequ::text)));
CREATE INDEX IF NOT EXISTS cnab_file_account ON cnab_file (rtrim(cnfi_bacc_fkey::text));
CREATE INDEX IF NOT EXISTS cnab_file_digest ON cnab_file (cnfi_file_md5) WHERE NOT cnfi_envi;

ALTER TABLE cnab_file_tore
  ADD COLUMN IF NOT EXISTS cnft_sequ citext,
  ADD COLUMN IF NOT EXISTS cnft_paydate timestamp,
  ADD COLUMN IF NOT EXISTS cnft_quitado boolean DEFAULT false;
CREATE INDEX IF NOT EXISTS cnab_file_tore_file ON cnab_file_tore (cnft_cnfi_fkey, cnft_tore_fkey);

-- The movement types of the settlement, interest and fine of titles settled from return files,
-- and whether all bank accounts share one file sequence.
INSERT INTO VOQ_Setting (sett_pkey, sett_type, sett_valu, sett_desc, sett_modu) VALUES
  ('CNAB_MOFI_BAIXA', 'S', '', 'MOVIMENTO DE BAIXA DOS TÍTULOS DOS ARQUIVOS DE RETORNO', 'FINANCE'),
  ('CNAB_MOFI_JUROS', 'S', '', 'MOVIMENTO DE JUROS DOS TÍTULOS DOS ARQUIVOS DE RETORNO', 'FINANCE'),
  ('CNAB_MOFI_MULTA', 'S', '', 'MOVIMENTO DE MULTA DOS TÍTULOS DOS ARQUIVOS DE RETORNO', 'FINANCE'),
  ('CNAB_SEQU_COMPARTILHADO', 'S', '0', 'SEQUÊNCIA ÚNICA DE ARQUIVOS CNAB PARA TODAS AS CONTAS (1 = sim)', 'FINANCE')
ON CONFLICT DO NOTHING;
