-- A return order names the order it returns, so that what earlier returns took back is counted
-- for that order alone (return numbers repeat from branch to branch).
ALTER TABLE Sell_Order ADD COLUMN IF NOT EXISTS vivi_devolucao_vivi_fkey citext;
CREATE INDEX IF NOT EXISTS sell_order_returned_order ON Sell_Order (vivi_devolucao_vivi_fkey);
-- Returns are found by their number ("…D"), whatever their branch.
CREATE INDEX IF NOT EXISTS sell_order_number ON Sell_Order (vivi_docu_numb);
