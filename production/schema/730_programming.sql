-- The programming and posting of production orders: the product's automatic deviation of its
-- allocation at posting, the operation of a process-flow row, and the finished share of a
-- shipping-list programming, and who recorded a separation of materials and why.
ALTER TABLE Product
  ADD COLUMN IF NOT EXISTS prod_op_auto_desvio smallint DEFAULT 0;
ALTER TABLE Process_Flow_Report
  ADD COLUMN IF NOT EXISTS flcr_oper_fkey citext;
ALTER TABLE Production_Order_Moviment
  ADD COLUMN IF NOT EXISTS prom_perc_produto_acabado numeric(19,4) DEFAULT 0;
ALTER TABLE Production_Order_Moviment_Separation_Log
  ADD COLUMN IF NOT EXISTS prsl_cuse_fkey citext,
  ADD COLUMN IF NOT EXISTS prsl_memo citext;
CREATE INDEX IF NOT EXISTS production_order_separation_log_line
  ON Production_Order_Moviment_Separation_Log (prsl_poit_fkey);
-- The stock-entry lists: who created them, and the shipping list whose issued items they
-- entered back, so that one shipping list is entered back only once.
ALTER TABLE Romaneio_Entrada
  ADD COLUMN IF NOT EXISTS rment_criacao_sessa_id bigint,
  ADD COLUMN IF NOT EXISTS rment_prom_fkey citext;
CREATE INDEX IF NOT EXISTS romaneio_entrada_programming ON Romaneio_Entrada (rment_prom_fkey);
