-- The commission bases of sellers 2 to 4 on a budget line, recorded when the line is first
-- saved and handed to the order made from it.
ALTER TABLE Sell_Order_Budget_Iten
  ADD COLUMN IF NOT EXISTS sebi_comi_base_perc_v2 numeric(19,6) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS sebi_comi_base_perc_v3 numeric(19,6) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS sebi_comi_base_perc_v4 numeric(19,6) DEFAULT 0;
