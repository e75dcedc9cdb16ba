-- The cheque register: the custody balance the cash-flow screens store, and the look-ups of
-- a cheque's title links and of the cheques listed by registration date.
ALTER TABLE Checks
  ADD COLUMN IF NOT EXISTS chec_valor_custodia numeric(19,4);
CREATE INDEX IF NOT EXISTS checks_account_cheque ON Checks_Account (chac_chec_fkey);
CREATE INDEX IF NOT EXISTS checks_registered ON Checks (chec_regi_date);

-- The financial settlements cheques may belong to, with the number the console shows.
CREATE TABLE IF NOT EXISTS Acerto_Financeiro (
  acer_pkey citext PRIMARY KEY
);
ALTER TABLE Acerto_Financeiro
  ADD COLUMN IF NOT EXISTS acer_docu_numb citext;
