-- Several postings without a reservation origin in one call, in the order given, each exactly
-- as voq_stock_post makes it (its outcome, row key and document number per position). The
-- arrays run in parallel, one element per posting; the user, company and branch are common.
-- The posting locks of every product and warehouse come first, in key order, so two
-- workstations posting the same products in opposite orders never wait on each other in a
-- circle.
--
-- The usual batch (an invoice's lines: each product and warehouse once, every row after the
-- latest row of its product, linked to no document or to an outgoing, inbound or buyer
-- document) is written in set statements: one read of what each row needs, the balance rows
-- locked in key order, the free quantities moved, the kardex rows inserted in the order given
-- (so their keys run as posting one by one gives them) and the balance rows put in step. Its
-- rows, balances and keys are those of posting one by one; any other batch posts one by one.
CREATE OR REPLACE FUNCTION voq_stock_post_many(
  p_data timestamp[], p_prod citext[], p_moty citext[], p_qtde numeric[], p_almx citext[],
  p_fiou citext[], p_fiin citext[], p_buac citext[], p_pror citext[], p_prom citext[],
  p_acer citext[], p_osit citext[], p_oser citext[], p_fiit citext[], p_docu citext[],
  p_memo citext[], p_custo numeric[], p_transf citext[], p_ignorar boolean[], p_cuse citext,
  p_ente citext, p_site citext)
RETURNS TABLE (ord integer, outcome text, kard_key bigint, document_number citext)
LANGUAGE plpgsql AS $$
DECLARE
  n integer := COALESCE(array_length(p_prod, 1), 0);
  posted record;
  r record;
  set_way boolean := n > 1;
  -- every position's outcome, and of the rows to write: their positions and what they store
  outcomes text[] := array_fill(NULL::text, ARRAY[GREATEST(n, 1)]);
  numbers citext[] := array_fill(NULL::citext, ARRAY[GREATEST(n, 1)]);
  keys bigint[] := array_fill(NULL::bigint, ARRAY[GREATEST(n, 1)]);
  w_ord integer[] := '{}';
  w_kind text[] := '{}';
  w_desc citext[] := '{}';
  w_link text[] := '{}';
  w_number citext[] := '{}';
  w_balance numeric[] := '{}';
  w_average numeric[] := '{}';
  w_cost numeric[] := '{}';
  w_delta numeric[] := '{}';
  w_keys bigint[];
  seen_n bigint[] := '{}';
  slow_n bigint[] := '{}';
  new_free numeric;
  new_held numeric;
  new_date timestamp;
  s_address tid[] := '{}';
  s_free numeric[] := '{}';
  s_held numeric[] := '{}';
  s_date timestamp[] := '{}';
  b numeric;
  a numeric;
  c numeric;
  q numeric;
  row_cost numeric;
  keeps_cost boolean;
BEGIN
  PERFORM voq_stock_lock_postings(p_prod::text[], p_almx::text[]);

  IF set_way THEN
    -- What each posting needs, read once; the kardex under the posting locks just taken.
    FOR r IN
      SELECT u.i,
             COALESCE((SELECT prod_service <> 0 OR btrim(COALESCE(prod_fal3_fkey, '')) =
                                '01999999' FROM Product WHERE prod_pkey = p_prod[u.i]),
                      false) AS still,
             upper(btrim(COALESCE(mt.moty_tipo, ''))) AS kind,
             COALESCE(mt.moty_movi_esto, 0) <> 0 AS moves,
             mt.moty_desc, COALESCE(mt.moty_devo_compra, 0) <> 0 AS type_keeps_cost,
             COALESCE(mt.moty_stock_negative, 0) <> 0 AS negative_allowed,
             CASE WHEN btrim(COALESCE(p_fiou[u.i], '')) <> '' THEN 'fiou'
                  WHEN btrim(COALESCE(p_fiin[u.i], '')) <> '' THEN 'fiin'
                  WHEN btrim(COALESCE(p_buac[u.i], '')) <> '' THEN 'buac'
                  WHEN btrim(COALESCE(p_pror[u.i], '')) <> ''
                    OR btrim(COALESCE(p_acer[u.i], '')) <> ''
                    OR btrim(COALESCE(p_osit[u.i], '')) <> ''
                    OR btrim(COALESCE(p_oser[u.i], '')) <> '' THEN 'other'
                  ELSE '' END AS link,
             -- the postings of the same pair, the keys folded to lower case as they compare
             count(*) OVER (PARTITION BY lower(p_prod[u.i]::text), lower(p_almx[u.i]::text))
               AS same_pair,
             prev.kard_data AS prev_date, prev.balance AS prev_balance,
             prev.kard_custo_medio AS prev_average, prev.kard_data IS NOT NULL AS prev_found
        FROM generate_subscripts(p_prod, 1) AS u(i)
        LEFT JOIN Moviment_Type mt ON mt.moty_pkey = p_moty[u.i]
        LEFT JOIN LATERAL (SELECT k.kard_data, k.kard_actu_qtde + k.kard_lock_qtde AS balance,
                                  k.kard_custo_medio
                             FROM Kardex k
                            WHERE lower(k.kard_prod_fkey::text) COLLATE "C" = lower(p_prod[u.i]::text)
                              AND lower(k.kard_almx_fkey::text) COLLATE "C" = lower(p_almx[u.i]::text)
                              AND k.kard_data IS NOT NULL
                            ORDER BY k.kard_data DESC, k.kard_orde DESC LIMIT 1) prev ON true
       ORDER BY u.i
    LOOP
      IF r.still THEN
        outcomes[r.i] := 'still';
        CONTINUE;
      ELSIF r.kind NOT IN ('E', 'S') THEN
        outcomes[r.i] := 'refused';
        CONTINUE;
      ELSIF NOT r.moves THEN
        outcomes[r.i] := 'nothing';
        CONTINUE;
      END IF;
      outcomes[r.i] := 'posted';
      -- Rows the one-by-one posting would replay, or whose link it reads elsewhere.
      IF r.same_pair > 1 OR r.link = 'other' OR p_qtde[r.i] IS NULL OR p_data[r.i] IS NULL
         OR p_prod[r.i] IS NULL OR p_almx[r.i] IS NULL
         OR (r.prev_found AND (r.prev_date > p_data[r.i] OR r.prev_balance IS NULL
                               OR r.prev_average IS NULL)) THEN
        set_way := false;
        EXIT;
      END IF;
      -- The short way of the kardex writer, row by row in the order given.
      b := 0;
      a := 0;
      IF r.prev_found THEN
        b := round(r.prev_balance, 12);
        a := r.prev_average;
      END IF;
      keeps_cost := r.type_keeps_cost OR COALESCE(p_ignorar[r.i], false);
      q := p_qtde[r.i]::numeric(19,6);
      row_cost := p_custo[r.i]::numeric(19,4);
      IF r.kind = 'S' THEN
        q := -q;
      END IF;
      IF r.kind = 'S' AND NOT keeps_cost THEN
        c := a;
        row_cost := a;
      ELSIF row_cost IS NULL THEN
        set_way := false;
        EXIT;
      ELSE
        c := row_cost;
      END IF;
      b := round(b, 12); q := round(q, 12); a := round(a, 12); c := round(c, 12);
      a := voq_kardex_average(p_prod[r.i], p_almx[r.i], NULL, b, q, a, c);
      b := b + q;
      IF r.kind = 'S' AND NOT r.negative_allowed AND round(b, 6) < 0 THEN
        RAISE EXCEPTION 'Saldo insuficiente: a saída de % do produto % (%) no almoxarifado % deixaria o estoque em %, e o tipo de movimentação % não permite estoque negativo.',
          trim_scale(p_qtde[r.i]), p_prod[r.i],
          COALESCE((SELECT prod_desc FROM Product WHERE prod_pkey = p_prod[r.i]), ''),
          p_almx[r.i], trim_scale(round(b, 6)), p_moty[r.i] USING ERRCODE = 'VQK02';
      END IF;
      w_ord := w_ord || r.i;
      w_kind := w_kind || r.kind;
      w_desc := w_desc || COALESCE(r.moty_desc, '');
      w_link := w_link || r.link;
      w_balance := w_balance || b;
      w_average := w_average || a;
      w_cost := w_cost || row_cost;
      w_delta := w_delta || CASE WHEN r.kind = 'E' THEN GREATEST(p_qtde[r.i], 0)
                                 ELSE -p_qtde[r.i] END;
    END LOOP;
  END IF;

  IF set_way THEN
    IF array_length(w_ord, 1) > 0 THEN
      -- The balance rows of each pair in the order given, each pair's in key order, locked as
      -- each posting locks its own, with what each posting does to them worked out here: the
      -- free quantity of the session's rows moved, then the pair's first row put in step with
      -- the new kardex balance (reserved the sum of its reservations). They are written by
      -- their row address, which the lock keeps, in one statement.
      FOR r IN
        SELECT t.n, t.i, t.delta, t.kind, t.balance, l.ctid AS address, l.first,
               COALESCE(l.stoc_ente = p_ente AND l.stoc_site = p_site
                          AND (t.kind = 'E' OR l.stoc_seri_numb = '0'), false) AS mine,
               t.delta <> 0 AND COALESCE(bool_or(l.stoc_ente = p_ente AND l.stoc_site = p_site
                                           AND (t.kind = 'E' OR l.stoc_seri_numb = '0'))
                                           OVER (PARTITION BY t.n), false) AS pair_moves,
               l.stoc_actu_qty AS free, l.stoc_lock_qty AS held, l.stoc_in___date AS in_date,
               CASE WHEN l.first THEN (SELECT COALESCE(sum(stol_qty), 0) FROM Stock_Lock
                                        WHERE stol_stoc_fkey = l.stoc_pkey) END AS reserved
          FROM unnest(w_ord, w_delta, w_kind, w_balance) WITH ORDINALITY
               AS t(i, delta, kind, balance, n)
          CROSS JOIN LATERAL (SELECT ctid, stoc_pkey, stoc_ente, stoc_site, stoc_seri_numb,
                                     stoc_actu_qty, stoc_lock_qty, stoc_in___date,
                                     row_number() OVER (ORDER BY stoc_pkey) = 1 AS first
                                FROM (SELECT ctid, * FROM Stock
                                       WHERE stoc_prod_fkey = p_prod[t.i]
                                         AND stoc_almx_fkey = p_almx[t.i]
                                       ORDER BY stoc_pkey FOR UPDATE) locked) l
         ORDER BY t.n, l.stoc_pkey
      LOOP
        seen_n := seen_n || r.n;
        new_free := r.free;
        new_date := r.in_date;
        new_held := r.held;
        IF NOT r.pair_moves THEN
          IF r.first THEN
            slow_n := slow_n || r.n;
          END IF;
          CONTINUE;
        END IF;
        IF r.mine THEN
          new_free := COALESCE(r.free, 0) + r.delta;
          IF r.kind = 'E' THEN
            new_date := GETDATE();
          END IF;
        END IF;
        IF r.first THEN
          IF r.held IS DISTINCT FROM r.reserved THEN
            new_held := r.reserved;
          END IF;
          IF round(COALESCE(new_free, 0) + r.reserved, 2) IS DISTINCT FROM round(r.balance, 2)
          THEN
            new_free := r.balance - r.reserved;
          END IF;
        END IF;
        IF new_free IS DISTINCT FROM r.free OR new_held IS DISTINCT FROM r.held
           OR new_date IS DISTINCT FROM r.in_date THEN
          s_address := s_address || r.address;
          s_free := s_free || new_free;
          s_held := s_held || new_held;
          s_date := s_date || new_date;
        END IF;
      END LOOP;
      -- A pair with no balance row at all.
      FOR j IN 1 .. array_length(w_ord, 1) LOOP
        IF NOT (j = ANY(seen_n)) THEN
          slow_n := slow_n || j::bigint;
        END IF;
      END LOOP;
      IF array_length(s_address, 1) > 0 THEN
        UPDATE Stock s SET stoc_actu_qty = v.free, stoc_lock_qty = v.held,
                           stoc_in___date = v.in_date
          FROM unnest(s_address, s_free, s_held, s_date) AS v(address, free, held, in_date)
         WHERE s.ctid = ANY(s_address) AND s.ctid = v.address;
      END IF;
      -- The document numbers, then the rows in the order given.
      SELECT array_agg(CASE t.link
               WHEN 'fiou' THEN COALESCE((SELECT fiou_docu_numb FROM Fiscal_Document_Out
                                          WHERE fiou_pkey = p_fiou[t.i]), '')
               WHEN 'fiin' THEN COALESCE((SELECT fiin_code FROM Fiscal_Document_In
                                          WHERE fiin_pkey = p_fiin[t.i]), '')
               WHEN 'buac' THEN COALESCE((SELECT buac_code FROM Buyer_Account
                                          WHERE buac_pkey = p_buac[t.i]), '')
               ELSE p_docu[t.i] END ORDER BY t.n)
        INTO w_number
        FROM unnest(w_ord, w_link) WITH ORDINALITY AS t(i, link, n);
      WITH written AS (
        INSERT INTO Kardex (kard_data, kard_regi_date, kard_moty_fkey, kard_moty_desc, kard_tipo,
          kard_prod_fkey, kard_qtde, kard_actu_qtde, kard_lock_qtde, kard_fiou_fkey,
          kard_fiin_fkey, kard_buac_fkey, kard_fiit_fkey, kard_docu_numb, kard_memo,
          kard_cuse_fkey, kard_custo_medio, kard_custo, kard_almx_fkey, kard_transf_almx_chave,
          kard_custo_ignorar_recalculo)
        SELECT p_data[t.i], GETDATE(), p_moty[t.i], t.descr, t.kind, p_prod[t.i], p_qtde[t.i],
               t.balance, 0, CASE WHEN t.link = 'fiou' THEN p_fiou[t.i] END,
               CASE WHEN t.link = 'fiin' THEN p_fiin[t.i] END,
               CASE WHEN t.link = 'buac' THEN p_buac[t.i] END, NULLIF(p_fiit[t.i], ''),
               t.number, p_memo[t.i], p_cuse, t.average, t.cost, p_almx[t.i],
               CASE WHEN btrim(COALESCE(p_transf[t.i], '')) <> '' THEN p_transf[t.i] END,
               COALESCE(p_ignorar[t.i], false)
          FROM unnest(w_ord, w_kind, w_desc, w_link, w_number, w_balance, w_average, w_cost)
               AS t(i, kind, descr, link, number, balance, average, cost)
         ORDER BY t.i
        RETURNING kard_pkey, kard_prod_fkey, kard_almx_fkey)
      SELECT array_agg(written.kard_pkey ORDER BY t.n) INTO w_keys
        FROM written
        JOIN unnest(w_ord) WITH ORDINALITY AS t(i, n)
          ON written.kard_prod_fkey = p_prod[t.i] AND written.kard_almx_fkey = p_almx[t.i];
      FOR j IN 1 .. array_length(w_ord, 1) LOOP
        keys[w_ord[j]] := w_keys[j];
        numbers[w_ord[j]] := w_number[j];
      END LOOP;
      -- A pair without a balance row of the session's to move, or with no quantity to move,
      -- goes through the one-row routine (which may create the row), then its first row is put
      -- in step the same way.
      IF array_length(slow_n, 1) > 0 THEN
        FOR r IN SELECT t.n FROM unnest(slow_n) AS t(n) ORDER BY t.n LOOP
          PERFORM voq_stock_move_free(p_ente, p_site, p_prod[w_ord[r.n]], p_almx[w_ord[r.n]],
                                      w_delta[r.n], w_kind[r.n] = 'E');
        END LOOP;
        WITH f AS (
          SELECT s.stoc_pkey AS key, w_balance[t.n] AS balance, s.stoc_actu_qty AS free,
                 s.stoc_lock_qty AS held,
                 (SELECT COALESCE(sum(stol_qty), 0) FROM Stock_Lock
                   WHERE stol_stoc_fkey = s.stoc_pkey) AS reserved
            FROM unnest(slow_n) AS t(n)
            CROSS JOIN LATERAL (SELECT stoc_pkey, stoc_actu_qty, stoc_lock_qty FROM Stock
                                 WHERE stoc_prod_fkey = p_prod[w_ord[t.n]]
                                   AND stoc_almx_fkey = p_almx[w_ord[t.n]]
                                 ORDER BY stoc_pkey LIMIT 1) s)
        UPDATE Stock SET
          stoc_lock_qty = CASE WHEN f.held IS DISTINCT FROM f.reserved THEN f.reserved
                               ELSE stoc_lock_qty END,
          stoc_actu_qty = CASE WHEN round(COALESCE(f.free, 0) + f.reserved, 2)
                                    IS DISTINCT FROM round(f.balance, 2)
                               THEN f.balance - f.reserved ELSE stoc_actu_qty END
          FROM f
         WHERE stoc_pkey = f.key
           AND (f.held IS DISTINCT FROM f.reserved
                OR round(COALESCE(f.free, 0) + f.reserved, 2) IS DISTINCT FROM
                   round(f.balance, 2));
      END IF;
    END IF;
    FOR i IN 1 .. n LOOP
      ord := i;
      outcome := outcomes[i];
      kard_key := keys[i];
      document_number := numbers[i];
      RETURN NEXT;
    END LOOP;
    RETURN;
  END IF;

  FOR i IN 1 .. n LOOP
    SELECT * INTO posted FROM voq_stock_post(p_data[i], p_prod[i], p_moty[i], p_qtde[i],
      p_almx[i], p_fiou[i], p_fiin[i], p_buac[i], p_pror[i], p_prom[i], p_acer[i], p_osit[i],
      p_oser[i], p_fiit[i], p_docu[i], p_memo[i], p_cuse, p_custo[i], p_transf[i],
      p_ignorar[i], p_ente, p_site);
    ord := i;
    outcome := posted.outcome;
    kard_key := posted.kard_key;
    document_number := posted.document_number;
    RETURN NEXT;
  END LOOP;
END $$;
