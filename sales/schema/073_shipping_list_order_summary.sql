-- The per-order summary row of a shipping list names its order by number, so an order that
-- leaves a list shared with other orders takes its own summary row with it.
ALTER TABLE Romaneio_Resume_Pedido ADD COLUMN IF NOT EXISTS rrpd_docu_numb citext;
