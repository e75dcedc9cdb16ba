-- What every order holds released of a product, read for each line the release form shows.
CREATE INDEX IF NOT EXISTS sell_order_iten_product ON Sell_Order_Iten (seli_prod_fkey);
