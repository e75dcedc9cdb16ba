-- Sales-order, voucher and release-request rows that cancelling an outgoing document gives
-- back; the sales area completes these tables.
ALTER TABLE Sell_Order_Iten
  ADD COLUMN IF NOT EXISTS seli_prod_fkey citext,
  ADD COLUMN IF NOT EXISTS seli_comprimento numeric(19,4) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS seli_largura numeric(19,4) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS seli_almx_fkey citext,
  ADD COLUMN IF NOT EXISTS seli_qty numeric(19,4),
  ADD COLUMN IF NOT EXISTS seli_qty_total numeric(19,4),
  ADD COLUMN IF NOT EXISTS seli_qty_faturado numeric(19,4) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS seli_qty_cancelado numeric(19,4) DEFAULT 0;

ALTER TABLE Buyer_Account_Iten
  ADD COLUMN IF NOT EXISTS buai_qty_fechado numeric(19,4) DEFAULT 0;

CREATE TABLE IF NOT EXISTS Solicitacao_Liberacao (
  solbp_pkey citext PRIMARY KEY DEFAULT NEWID()
);
ALTER TABLE Solicitacao_Liberacao
  ADD COLUMN IF NOT EXISTS solbp_id bigint,
  ADD COLUMN IF NOT EXISTS solbp_situacao smallint DEFAULT 0,
  ADD COLUMN IF NOT EXISTS solbp_fiou_fkey citext;

