-- Purchase orders with the columns the product search's pending purchases read; the issue
-- that builds purchasing completes the table.
CREATE TABLE IF NOT EXISTS Buy_Order (
  buyo_pkey citext PRIMARY KEY,
  buyo_docu_numb citext,
  buyo_regi_date timestamp DEFAULT GETDATE(),
  buyo_dist_fkey citext
);

CREATE INDEX IF NOT EXISTS buy_order_iten_product ON Buy_Order_Iten (buoi_prod_fkey);
