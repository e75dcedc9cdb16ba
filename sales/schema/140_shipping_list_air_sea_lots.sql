-- A shipping-list line's quantities going by air and by sea, and the batch they leave from:
-- invoicing a release request of the list moves that batch by the quantity of its way.
ALTER TABLE Romaneio_Item
  ADD COLUMN IF NOT EXISTS roit_qtde_aereo numeric(19,4),
  ADD COLUMN IF NOT EXISTS roit_qtde_maritimo numeric(19,4),
  ADD COLUMN IF NOT EXISTS roit_lote citext;
