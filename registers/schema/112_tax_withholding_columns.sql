-- What the invoice model reads of a tax withheld at source: where it falls, its threshold and
-- minimum (NULL: never reached, never drops a value), the fiscal history of its memo entry and
-- the rates of the monthly and quarterly remainders.
ALTER TABLE Tax
  ADD COLUMN IF NOT EXISTS taxd_incide_servico smallint DEFAULT 0,
  ADD COLUMN IF NOT EXISTS taxd_incide_produto smallint DEFAULT 0,
  ADD COLUMN IF NOT EXISTS taxd_fonte_valor_acumulado numeric(19,4),
  ADD COLUMN IF NOT EXISTS taxd_fonte_valor_minimo numeric(19,4),
  ADD COLUMN IF NOT EXISTS taxd_hifs_id integer,
  ADD COLUMN IF NOT EXISTS taxd_mes_perc numeric(19,4) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS taxd_trimestre_perc numeric(19,4) DEFAULT 0;
