-- The goal analyses: the average cost a refresh keeps on budget items, and the budget period
-- the markup analyses select by.
ALTER TABLE Sell_Order_Budget_Iten ADD COLUMN IF NOT EXISTS sebi_custo_medio numeric(19,4) DEFAULT 0;
CREATE INDEX IF NOT EXISTS sell_order_budget_regi_date ON Sell_Order_Budget (sebu_regi_date);
