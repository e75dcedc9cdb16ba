-- Cash-flow accounts offered for counterpart payables at the settlement desk (1 = offered);
-- marked in the database, written by no form.
ALTER TABLE Cash_Flow
  ADD COLUMN IF NOT EXISTS cafl_contrapartida_pagar smallint DEFAULT 0;
