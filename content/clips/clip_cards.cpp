/*
 * Fills one clip library by passing it to the tutorial cards, then the tip cards.
 */
#include "content/clips/clip_cards.h"

#include "content/clips/tip_cards.h"
#include "content/clips/tutorial_cards.h"

namespace content {

engine::ClipLibrary clipCards() {
  engine::ClipLibrary clips;
  clips::addTutorialCards(clips);
  clips::addTipCards(clips);
  return clips;
}

}  // namespace content
