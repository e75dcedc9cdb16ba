-- The bank statement screen: the francesinha number that groups collection movements of one
-- sign (numbered over the whole table, digits only, by the core's numbering under its lock),
-- and the user group that, in one installation, sees only one bank's current accounts.
-- A compensation keeps the reference date the movement had before it, so that taking the
-- compensation back returns the movement to that day.
ALTER TABLE Bank_Account_Moviment
  ADD COLUMN IF NOT EXISTS bamo_numero_francesinha citext,
  ADD COLUMN IF NOT EXISTS bamo_data_refe_anterior timestamp;
CREATE INDEX IF NOT EXISTS bank_account_moviment_francesinha_number
  ON Bank_Account_Moviment (voq_digit_number(btrim(bamo_numero_francesinha::text)));
CREATE INDEX IF NOT EXISTS bank_account_moviment_francesinha
  ON Bank_Account_Moviment (bamo_bacc_fkey, bamo_numero_francesinha)
  WHERE bamo_numero_francesinha IS NOT NULL;

INSERT INTO VOQ_Setting (sett_pkey, sett_type, sett_valu, sett_desc, sett_modu) VALUES
  ('FINA_EXTRATO_GRUPO_RESTRITO', 'S', '',
   'GRUPO DE USUÁRIOS QUE VÊ NO EXTRATO SOMENTE AS CONTAS DO BANCO 01000 (PALUNDOREX)', 'VoqMarn')
ON CONFLICT DO NOTHING;
