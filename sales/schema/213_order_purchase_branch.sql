-- The branch that buys for an order, chosen when the customer's acceptance is recorded in the
-- Quenda installation.
ALTER TABLE Sell_Order ADD COLUMN IF NOT EXISTS vivi_site_pc_faturamento citext;
