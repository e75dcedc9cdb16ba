-- What a bank return record may carry against its title: the tolerance of the paid value above
-- the title's open value with interest and fine, less discount and rebate; and the most the
-- interest and fine may be, as a percentage of the open value. A database that already holds
-- a key keeps its row.
INSERT INTO VOQ_Setting (sett_pkey, sett_type, sett_valu, sett_desc, sett_modu) VALUES
  ('CNAB_RETORNO_TOLERANCIA', 'N', '0.05', 'Tolerância (R$) do valor pago de um retorno bancário acima do valor do título com juros e multa, menos desconto e abatimento', 'VoqMarn'),
  ('CNAB_RETORNO_ENCARGOS_PERC', 'N', '100', 'Juros e multa de um retorno bancário: no máximo este percentual do valor em aberto do título', 'VoqMarn')
ON CONFLICT DO NOTHING;
