-- The moving average cost after one kardex row, the one rule of the replay and of the kardex
-- writer's short way: a row of quantity q at cost c moves a balance b at average a. An entry
-- into a balance of zero or below takes its own cost (the formula would divide by what is left
-- of the shortfall and explode); a row that brings the balance to exactly 0 leaves the average
-- as it was; an average the formula would make negative stays as it was (never below 0). An
-- average past what numeric(19,4) holds raises, naming the product, the warehouse and the row.
CREATE OR REPLACE FUNCTION voq_kardex_average(p_prod citext, p_almx citext, p_kard bigint,
  b numeric, q numeric, a numeric, c numeric) RETURNS numeric LANGUAGE plpgsql AS $$
DECLARE
  r numeric := a;
BEGIN
  IF q > 0 AND b <= 0 THEN
    r := c;
  ELSIF b + q <> 0 THEN
    r := (a * b + q * c) / (b + q);
  END IF;
  r := round(r, 4);
  IF r < 0 THEN
    r := GREATEST(round(a, 4), 0);
  END IF;
  IF r >= 1e15 THEN
    RAISE EXCEPTION 'O custo médio do produto % (%) no almoxarifado % passaria do maior valor que o sistema guarda (%) na movimentação %.',
      p_prod, COALESCE((SELECT prod_desc FROM Product WHERE prod_pkey = p_prod), ''), p_almx,
      r, COALESCE(p_kard::text, 'nova') USING ERRCODE = 'VQK03';
  END IF;
  RETURN r;
END $$;
