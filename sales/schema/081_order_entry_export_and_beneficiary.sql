-- The dollar and euro prices of a technical sheet's items, from which the entry form prices a
-- product of an export sale; and the beneficiary of a budget's points-per-purchase scheme.
ALTER TABLE Product_Mount_Iten
  ADD COLUMN IF NOT EXISTS prmi_preco_dolar numeric(19,4) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS prmi_preco_euro numeric(19,4) DEFAULT 0;

ALTER TABLE Sell_Order_Budget
  ADD COLUMN IF NOT EXISTS sebu_pobe_fkey citext;
