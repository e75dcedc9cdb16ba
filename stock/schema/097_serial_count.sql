-- The serial count looks a number up in the lots counted of an inventory: by the number.
CREATE INDEX IF NOT EXISTS inventory_count_1_lotes_number
  ON Inventory_Count_1_Lotes (ivt1l_lote_numero);
