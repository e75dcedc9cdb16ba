-- A document's lines in their order: the entry form reads them as the index holds them, with no
-- sort, so the server hands each line while it joins the next one's product and the form fills
-- the grid meanwhile.
CREATE INDEX IF NOT EXISTS sell_order_iten_order_lines
  ON Sell_Order_Iten (seli_vivi_fkey, seli_orde, seli_pkey);
CREATE INDEX IF NOT EXISTS sell_order_budget_iten_budget_lines
  ON Sell_Order_Budget_Iten (sebi_sebu_fkey, sebi_orde, sebi_pkey);
