-- The stock location a sales-order item is picked from, printed on the requisition release
-- summary.
ALTER TABLE Sell_Order_Iten
  ADD COLUMN IF NOT EXISTS seli_localizacao citext;
