-- The service matrix of an order in the installations that link services to goods: the
-- products that are linked services, and each order item's amount of each of them. The
-- connector program fills both; the sales flow screen rebuilds the order's service items from
-- them.
CREATE TABLE IF NOT EXISTS RUVO_Servico_Vinculado (
  azsrvvinc_pkey citext PRIMARY KEY DEFAULT NEWID(),
  azsrvvinc_prod_fkey citext NOT NULL
);
CREATE INDEX IF NOT EXISTS ruvo_servico_vinculado_prod
  ON RUVO_Servico_Vinculado (azsrvvinc_prod_fkey);

CREATE TABLE IF NOT EXISTS RUVO_Servico_Vinculado_Sell_Order (
  azsrvselo_pkey citext PRIMARY KEY DEFAULT NEWID(),
  azsrvselo_seli_fkey citext NOT NULL,
  azsrvselo_azsrvvinc_prod_fkey citext NOT NULL,
  azsrvselo_total numeric(19,4) NOT NULL DEFAULT 0
);
CREATE INDEX IF NOT EXISTS ruvo_servico_vinculado_sell_order_item
  ON RUVO_Servico_Vinculado_Sell_Order (azsrvselo_seli_fkey);
