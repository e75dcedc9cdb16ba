-- The serial of a sales-order item, which the stock engine reads when it finds what an order
-- already holds of a product; the sales area completes the table.
ALTER TABLE Sell_Order_Iten
  ADD COLUMN IF NOT EXISTS seli_seri_numb citext;
