-- Production orders, their schedules and component lines, and the columns of the
-- non-conformity reports that count against an order, as the stock engine's reservation
-- audits read them; the production area completes these tables.
CREATE TABLE IF NOT EXISTS Production_Order (
  pror_pkey citext PRIMARY KEY DEFAULT NEWID()
);
ALTER TABLE Production_Order
  ADD COLUMN IF NOT EXISTS pror_docu_numb citext,
  ADD COLUMN IF NOT EXISTS pror_prod_fkey citext,
  ADD COLUMN IF NOT EXISTS pror_qty numeric(19,4) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS pror_romaneio_concluido smallint DEFAULT 0;  -- picking complete

CREATE TABLE IF NOT EXISTS Production_Order_Moviment (
  prom_pkey citext PRIMARY KEY DEFAULT NEWID()
);
ALTER TABLE Production_Order_Moviment
  ADD COLUMN IF NOT EXISTS prom_pror_fkey citext,
  ADD COLUMN IF NOT EXISTS prom_qty_produzido numeric(19,4) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS prom_qty_desvio numeric(19,4) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS prom_romaneio_fiou_fkey citext,          -- invoice of the picking
  ADD COLUMN IF NOT EXISTS prom_romaneio_cancelado smallint DEFAULT 0;
CREATE INDEX IF NOT EXISTS production_order_moviment_order
  ON Production_Order_Moviment (prom_pror_fkey);

CREATE TABLE IF NOT EXISTS Production_Order_Moviment_Itens (
  poit_pkey citext PRIMARY KEY DEFAULT NEWID()
);
ALTER TABLE Production_Order_Moviment_Itens
  ADD COLUMN IF NOT EXISTS poit_pror_fkey citext,
  ADD COLUMN IF NOT EXISTS poit_prod_fkey citext;
CREATE INDEX IF NOT EXISTS production_order_moviment_itens_order
  ON Production_Order_Moviment_Itens (poit_pror_fkey);

ALTER TABLE RQD
  ADD COLUMN IF NOT EXISTS rrqd_qtde numeric(19,4) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS rrqd_origem_prom_fkey citext,
  ADD COLUMN IF NOT EXISTS rrqd_registro_ocorrencia smallint DEFAULT 0;
CREATE INDEX IF NOT EXISTS rqd_origin_schedule ON RQD (rrqd_origem_prom_fkey);
