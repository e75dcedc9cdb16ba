-- The cheques that the settlement desk registers: the fields it types or reads from a
-- cheque's magnetic line, and the numbering of its "##" keys.
ALTER TABLE Checks
  ADD COLUMN IF NOT EXISTS chec_cc citext,
  ADD COLUMN IF NOT EXISTS chec_tipo_sacado citext,
  ADD COLUMN IF NOT EXISTS chec_docu_01 citext,
  ADD COLUMN IF NOT EXISTS chec_docu_02 citext,
  ADD COLUMN IF NOT EXISTS chec_acer_fkey citext;
CREATE INDEX IF NOT EXISTS checks_new_key_number
  ON Checks (voq_digit_number(substr(chec_pkey::text, 3)));
CREATE INDEX IF NOT EXISTS checks_same_cheque
  ON Checks (chec_bank_fkey, chec_docu_numb);
