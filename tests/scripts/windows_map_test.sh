#!/usr/bin/env bash
# The windows map (docs/windows.md) against the window and panel classes of the code: the map as
# committed names every one; a map that lost a row, a code tree with a new window class, and a
# map naming a class the code no longer has each fail, naming the class.
set -uo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
script="$root/scripts/window-classes.py"
# shellcheck source=harness.sh
source "$(dirname "$0")/harness.sh"

# The committed map is whole.
if ! out=$(python3 "$script" --check "$root/docs/windows.md"); then
  echo "$out"
  fail "the map misses window classes"
fi

# A map without the sports book's row names the two classes it lost.
grep -v 'CSportsBookBannerPanelImpl' "$root/docs/windows.md" > "$work/lost.md"
if out=$(python3 "$script" --check "$work/lost.md"); then
  fail "a map without the sports book's row passed"
fi
for class in ISportsBookBannerPanel CSportsBookBannerPanelImpl; do
  grep -q "\`$class\`" <<<"$out" || fail "the lost row's $class is not named: $out"
done

# A new panel in a copy of the tree (a back-end template over its parameter, and a class of the
# dialog framework's panel base) is missing from the map.
mkdir -p "$work/tree/lobby" "$work/tree/gui"
cat > "$work/tree/gui/poker_panel.h" <<'CODE'
class IPokerPanel { };
CODE
cat > "$work/tree/lobby/fresh_panel.h" <<'CODE'
template <typename B>
class CFreshPanelImpl : public B, public IFreshPanel
{
};
class CPlainFreshPanel : public Poker::gui::IPokerPanel
{
};
class IFreshPanel
{
};
CODE
printf '| x | `CMainLobby` |\n' > "$work/tree.md"
if out=$(python3 "$script" --root "$work/tree" --check "$work/tree.md"); then
  fail "a tree with new panels passed"
fi
for class in CFreshPanelImpl CPlainFreshPanel IFreshPanel; do
  grep -q "\`$class\`" <<<"$out" || fail "the new $class is not named: $out"
done
# ... and the map's name of a class the tree does not have is stale.
grep -q '`CMainLobby` is named but the code has no such class' <<<"$out" || fail "a stale name passed: $out"

# A row whose test was renamed names a test that no longer exists.
sed 's/`ClientProgramLoginTest.ASeatClickTableInfoAndLobbyOpenTheirPanelsFromTheTableWindow`/`ClientProgramLoginTest.ASeatClickOpensNothing`/' \
  "$root/docs/windows.md" > "$work/renamed.md"
if out=$(python3 "$script" --check "$work/renamed.md"); then
  fail "a map naming a test tests/ lacks passed"
fi
grep -q 'the test `ClientProgramLoginTest.ASeatClickOpensNothing` is named but tests/ defines no such test' <<<"$out" ||
  fail "the renamed test is not named: $out"

finish "windows map checks passed"
