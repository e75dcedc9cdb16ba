-- The lot rows of a serial by date: the counter's exchange finds the latest document that sold
-- a serial without knowing its product.
CREATE INDEX IF NOT EXISTS kardex_lote_serial_date ON Kardex_Lote (klot_lote_numero_fkey, klot_data);
