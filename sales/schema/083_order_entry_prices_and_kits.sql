-- The items of the named price lists (a product's price on list `plpit_prolp_id`) and the
-- alias number under which a named list also answers; the last price of a customer's product
-- is read through the lines' product and the document's customer and date.
ALTER TABLE Produto_Lista_Preco
  ADD COLUMN IF NOT EXISTS prolp_joke_01 citext;

CREATE TABLE IF NOT EXISTS Produto_Lista_Preco_Item (
  plpit_prolp_id integer NOT NULL,
  plpit_prod_fkey citext NOT NULL,
  plpit_preco numeric(19,6) DEFAULT 0,
  PRIMARY KEY (plpit_prolp_id, plpit_prod_fkey)
);

-- The last price of a product to a customer: the customer's documents newest first (those
-- without a date last), then the document's line of the product.
CREATE INDEX IF NOT EXISTS sell_order_customer_last_date
  ON Sell_Order (vivi_cust_fkey, vivi_regi_date DESC NULLS LAST, vivi_pkey DESC);
CREATE INDEX IF NOT EXISTS sell_order_iten_order_product
  ON Sell_Order_Iten (seli_vivi_fkey, seli_prod_fkey);
CREATE INDEX IF NOT EXISTS sell_order_budget_customer_last_date
  ON Sell_Order_Budget (sebu_cust_fkey, sebu_regi_date DESC NULLS LAST, sebu_pkey DESC);
CREATE INDEX IF NOT EXISTS sell_order_budget_iten_budget_product
  ON Sell_Order_Budget_Iten (sebi_sebu_fkey, sebi_prod_fkey);

-- How many units one unit of a composed product stands for when its sheet is a packaging
-- (the products area may take the column over with the packaging flags).
ALTER TABLE Product_Mount
  ADD COLUMN IF NOT EXISTS prmo_embalagem_multiplo numeric(19,4) DEFAULT 1;
