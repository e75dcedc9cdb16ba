-- The competitor and the reason of a lost sale recorded with a follow-up entry (Null: none).
ALTER TABLE Sell_Order_Budget_History
  ADD COLUMN IF NOT EXISTS sbpo_cconc_id integer,
  ADD COLUMN IF NOT EXISTS sbpo_cvmpr_id integer;
