#pragma once

// The shop's five tabs, in the order of its tab bar.
enum class ShopTab { Gem, Pack, Honor, Exp, Item };
