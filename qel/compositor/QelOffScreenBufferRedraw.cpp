// Composing rectangles of buffers from their sprites.
#include <algorithm>
#include <cstring>

#include "qel/compositor/QelOffScreenBuffer.h"
#include "qel/image/QelOpaqueRuns.h"

namespace {

using Area = QelAreaList::Area;

Area Intersect(const Area& a, const Area& b) {
    return {std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
            std::min(a.bottom, b.bottom)};
}

// Whether a shown sprite's picture reaches into the area (a child's through its visible part).
bool Touches(const QelSprite& s, const Area& area) {
    if (!s.IsShow() || !s.GetPicPtr()) return false;
    if (s.IsChild()) return true;  // placed by its buffer's visible rectangle: assume it does
    Area own{s.GetX(), s.GetY(), s.GetX() + s.GetWidth() - 1, s.GetY() + s.GetHeight() - 1};
    return !Intersect(own, area).Empty();
}

// One row of a 16-bit masked picture over a colour: the picture's pixel, or the colour where the
// picture has its mask colour. Written so the compiler turns it into vector selects.
inline __attribute__((always_inline)) void ComposeRow16(unsigned char* __restrict out,
                                                        const unsigned char* __restrict in, long width,
                                                        uint16_t key, uint16_t fill) {
    for (long i = 0; i < width; ++i) {
        uint16_t v;
        std::memcpy(&v, in + i * 2, 2);
        v = v == key ? fill : v;
        std::memcpy(out + i * 2, &v, 2);
    }
}

void ComposeRowsPlain(QelPicBlock& target, const QelPicBlock& pic, const Area& area, long x, long y, uint16_t key,
                      uint16_t fill) {
    for (long row = area.top; row <= area.bottom; ++row)
        ComposeRow16(target.GetPixel(area.left, row), pic.GetPixel(area.left - x, row - y),
                     area.right - area.left + 1, key, fill);
}

#if defined(__x86_64__) && defined(__GNUC__)
__attribute__((target("avx2"))) void ComposeRowsAvx2(QelPicBlock& target, const QelPicBlock& pic, const Area& area,
                                                     long x, long y, uint16_t key, uint16_t fill) {
    for (long row = area.top; row <= area.bottom; ++row)
        ComposeRow16(target.GetPixel(area.left, row), pic.GetPixel(area.left - x, row - y),
                     area.right - area.left + 1, key, fill);
}

const bool hasAvx2 = [] {
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2") != 0;
}();
#endif

// A 16-bit masked picture pasted over the buffer's mask colour in one pass: what a fill of the
// area followed by the masked paste gives, with each pixel written once.
void ComposeOverMask16(QelPicBlock& target, const QelPicBlock& pic, const Area& area, long x, long y) {
    uint16_t key, fill;
    std::memcpy(&key, pic.GetMask(), 2);
    std::memcpy(&fill, target.GetMask(), 2);
    if (const QelOpaqueRuns* runs = pic.OpaqueRunsForPaste())
        return runs->PasteOver(target, pic, area.left, area.top, area.left - x, area.top - y, area.right - x,
                               area.bottom - y, fill);
#if defined(__x86_64__) && defined(__GNUC__)
    if (hasAvx2) return ComposeRowsAvx2(target, pic, area, x, y, key, fill);
#endif
    ComposeRowsPlain(target, pic, area, x, y, key, fill);
}

// Whether a masked picture shown at (x, y), mirrored as the flags say, has no mask-coloured
// pixel in the area, which lies inside it: its run form says so row by row. Pictures without a
// run form are never taken as opaque.
bool OpaqueOver(const QelPicBlock& pic, long x, long y, bool hReverse, bool vReverse, const Area& area) {
    const QelOpaqueRuns* runs = pic.GetOpaqueRuns();
    if (!runs || runs->RowCount() != pic.GetHeight()) return false;
    const long w = pic.GetWidth(), h = pic.GetHeight();
    long from = area.left - x, to = area.right - x;
    if (hReverse) {
        const long mirroredFrom = w - 1 - to;
        to = w - 1 - from;
        from = mirroredFrom;
    }
    for (long row = area.top - y; row <= area.bottom - y; ++row) {
        const long r = vReverse ? h - 1 - row : row;
        bool covered = false;
        for (const QelOpaqueRuns::Run* run = runs->RowBegin(r); run != runs->RowEnd(r); ++run) {
            if (run->start > from) break;
            if (run->start + run->length - 1 >= to) {
                covered = true;
                break;
            }
        }
        if (!covered) return false;
    }
    return true;
}

// The opaque box of a sprite's picture (QelOpaqueRuns::OpaqueBox; all of an unmasked picture)
// where the sprite shows it; empty for sprites whose pixels are not simply copied.
Area OpaqueBoxShown(const QelSprite& s, const QelPicBlock& target) {
    const Area none{0, 0, -1, -1};
    if (!s.IsShow() || !s.GetPicPtr() || s.IsChild() || s.IsColorReverse() || s.GetPicPtr()->GetType() != target.GetType())
        return none;
    const QelPicBlock& pic = *s.GetPicPtr();
    const long w = pic.GetWidth(), h = pic.GetHeight();
    Area box{0, 0, w - 1, h - 1};
    if (s.IsMask()) {
        const QelOpaqueRuns* runs = pic.GetOpaqueRuns();
        if (!runs || runs->RowCount() != h || runs->OpaqueBox().Empty()) return none;
        box = runs->OpaqueBox();
    }
    if (s.IsHReverse()) box = {w - 1 - box.right, box.top, w - 1 - box.left, box.bottom};
    if (s.IsVReverse()) box = {box.left, h - 1 - box.bottom, box.right, h - 1 - box.top};
    return {s.GetX() + box.left, s.GetY() + box.top, s.GetX() + box.right, s.GetY() + box.bottom};
}

}  // namespace

void QelOffScreenBuffer::RedrawRect(OffScrBuf* buffer, long left, long top, long right, long bottom, bool recurse) {
    // What is composed now shows the new sprites where they are: from here on a change of theirs
    // makes their area stale.
    if (!unseen.empty()) NoteUnseenSprites();
    if (left > right) std::swap(left, right);
    if (top > bottom) std::swap(top, bottom);
    QelPicBlock& target = buffer->picture.pic;
    const QelRect& visible = buffer->visibleRect;
    const long width = target.GetWidth(), height = target.GetHeight();
    if (left > visible.right || top > visible.bottom || left > width - 1 || top > height - 1) return;
    Area area{std::max<long>(left, visible.left), std::max<long>(top, visible.top),
              std::min<long>(right, visible.right), std::min<long>(bottom, visible.bottom)};
    area = Intersect(area, {0, 0, width - 1, height - 1});
    if (area.Empty()) return;
    if (buffer == MainBuf()) {
        MarkChanged(area.left, area.top, area.right, area.bottom);
        // Stale areas whose shown part lies wholly inside are fresh now (with children only when
        // they were recomposed too).
        if (!stale.Empty() && (recurse || buffers.size() == 1)) {
            const Area shown = Intersect({visible.left, visible.top, visible.right, visible.bottom},
                                         {0, 0, width - 1, height - 1});
            stale.RemoveIf([&](const QelAreaList::Area& a) {
                const Area part = Intersect({a.left, a.top, a.right, a.bottom}, shown);
                return part.Empty() || area.Contains(part);
            });
        }
    }

    ComposeArea(buffer, area.left, area.top, area.right, area.bottom, recurse, 0);
}

void QelOffScreenBuffer::ComposeArea(OffScrBuf* buffer, long left, long top, long right, long bottom, bool recurse,
                                     int depth) {
    const Area area{left, top, right, bottom};
    QelPicBlock& target = buffer->picture.pic;
    // Sprites are drawn from the back. An unmasked plain sprite covering the whole area hides
    // everything behind it, so drawing starts there and the clearing fill is not needed. Else,
    // when the back-most sprite in the area covers it and is masked, the fill and its paste are
    // done in one pass.
    const auto& sprites = buffer->sprites;
    auto coversArea = [&](const QelSprite& s) {
        return s.Show && s.pic && !s.Child && !s.ColorReverse && s.pic->GetType() == target.GetType() &&
               s.x <= area.left && s.y <= area.top && s.x + s.pic->GetWidth() - 1 >= area.right &&
               s.y + s.pic->GetHeight() - 1 >= area.bottom;
    };
    // A masked sprite whose picture has no transparent pixel in the area hides what is behind
    // it just as well; inside its opaque box that needs no look at its rows.
    auto hidesArea = [&](const QelSprite& s) {
        if (!coversArea(s)) return false;
        if (!s.Mask) return true;
        return OpaqueBoxShown(s, target).Contains(area) || OpaqueOver(*s.pic, s.x, s.y, s.HReverse, s.VReverse, area);
    };
    size_t first = sprites.size();
    for (size_t i = sprites.size(); i-- > 0;) {
        if (hidesArea(*sprites[i])) {
            first = i;
            break;
        }
    }
    // A large area part of which a sprite in front hides: that part is composed from that sprite
    // on, the rest around it on its own, so what it hides is not drawn only to be drawn over.
    if (depth < kMostComposeSplits && area.Pixels() >= kSmallestSplitArea) {
        Area hidden{0, 0, -1, -1};
        for (size_t i = first == sprites.size() ? 0 : first + 1; i < sprites.size(); ++i) {
            const Area box = Intersect(OpaqueBoxShown(*sprites[i], target), area);
            if (!box.Empty() && box.Pixels() > hidden.Pixels()) hidden = box;
        }
        if (hidden.Pixels() * 4 >= area.Pixels()) {
            ComposeArea(buffer, hidden.left, hidden.top, hidden.right, hidden.bottom, recurse, depth + 1);
            if (area.top < hidden.top)
                ComposeArea(buffer, area.left, area.top, area.right, hidden.top - 1, recurse, depth + 1);
            if (hidden.bottom < area.bottom)
                ComposeArea(buffer, area.left, hidden.bottom + 1, area.right, area.bottom, recurse, depth + 1);
            if (area.left < hidden.left)
                ComposeArea(buffer, area.left, hidden.top, hidden.left - 1, hidden.bottom, recurse, depth + 1);
            if (hidden.right < area.right)
                ComposeArea(buffer, hidden.right + 1, hidden.top, area.right, hidden.bottom, recurse, depth + 1);
            return;
        }
    }
    if (first == sprites.size()) {
        first = 0;
        while (first < sprites.size() && !Touches(*sprites[first], area)) ++first;
        const QelSprite* base = first < sprites.size() ? sprites[first].get() : nullptr;
        if (base && coversArea(*base) && !base->HReverse && !base->VReverse &&
            target.GetType() == QelPicBlock::Color16) {
            ComposeOverMask16(target, *base->pic, area, base->x, base->y);
            ++first;
        } else {
            target.Fill(area.left, area.top, area.right, area.bottom, target.GetMask());
        }
    }

    for (size_t i = first; i < sprites.size(); ++i) {
        QelSprite& s = *sprites[i];
        if (!s.Show || !s.pic) continue;
        Area own;
        OffScrBuf* child = nullptr;
        if (s.Child) {
            child = FindBufferByPicture(s.pic);
            if (!child) continue;
            const QelRect& v = child->visibleRect;
            own = {s.x + static_cast<long>(v.left), s.y + static_cast<long>(v.top), s.x + static_cast<long>(v.right),
                   s.y + static_cast<long>(v.bottom)};
        } else {
            own = {s.x, s.y, s.x + s.pic->GetWidth() - 1, s.y + s.pic->GetHeight() - 1};
        }
        Area part = Intersect(own, area);
        if (part.Empty()) continue;
        if (child && recurse) RedrawRect(child, part.left - s.x, part.top - s.y, part.right - s.x, part.bottom - s.y, true);
        target.Paste(*s.pic, part.left, part.top, part.left - s.x, part.top - s.y, part.right - s.x, part.bottom - s.y,
                     s.Mask, s.HReverse, s.VReverse, s.CheckRegion, s.ColorReverse);
    }
}

void QelOffScreenBuffer::NoteSprite(const QelSprite* s) {
    // An unseen sprite is in no composed pixel yet: its area is noted once it is seen.
    if (!s || s->Unseen || !s->Show || !s->pic) return;
    // Sprites of child buffers, and the sprites showing them, are rare: their whole frame is stale.
    if (s->Child || buffers.size() > 1) return MarkAllStale();
    MarkStale(s->x, s->y, s->x + s->pic->GetWidth() - 1, s->y + s->pic->GetHeight() - 1);
}

void QelOffScreenBuffer::NoteUnseenSprites() {
    const std::vector<QelSprite*> sprites = std::move(unseen);
    unseen.clear();
    for (QelSprite* s : sprites) {
        s->Unseen = 0;
        NoteSprite(s);
    }
}

void QelOffScreenBuffer::MarkStale(long left, long top, long right, long bottom) { stale.Add(left, top, right, bottom); }

void QelOffScreenBuffer::RedrawChanged(bool present) {
    NoteUnseenSprites();
    for (const QelAreaList::Area& a : stale.Take()) RedrawRect(MainBuf(), a.left, a.top, a.right, a.bottom, true);
    if (present && !changed.Empty()) DrawToScreen(0, 0);
}

void QelOffScreenBuffer::Redraw(const QelGuider& buffer, long left, long top, long right, long bottom, bool recurse) {
    if (OffScrBuf* b = FindBuffer(buffer)) RedrawRect(b, left, top, right, bottom, recurse);
}

void QelOffScreenBuffer::Redraw(const QelGuider& buffer, const QelRect& rect, bool recurse) {
    Redraw(buffer, rect.left, rect.top, rect.right, rect.bottom, recurse);
}

void QelOffScreenBuffer::Redraw(long left, long top, long right, long bottom, bool recurse, bool present) {
    RedrawRect(MainBuf(), left, top, right, bottom, recurse);
    if (present) DrawToScreen(left, top, right, bottom);
}

void QelOffScreenBuffer::Redraw(const QelRect& rect, bool recurse, bool present) {
    Redraw(rect.left, rect.top, rect.right, rect.bottom, recurse, present);
}

void QelOffScreenBuffer::Redraw(bool recurse, bool present) {
    const QelRect& v = MainBuf()->visibleRect;
    RedrawRect(MainBuf(), v.left, v.top, v.right, v.bottom, recurse);
    if (present) DrawToScreen(0, 0);
}

namespace {

// The area a sprite covers now and the one it covered before its last change, as one rectangle
// when they overlap or touch, else as two. An empty side (no picture) contributes nothing.
int SpriteAreas(const QelSprite& s, Area out[2]) {
    Area now{s.GetX(), s.GetY(), s.GetX() + s.GetWidth() - 1, s.GetY() + s.GetHeight() - 1};
    Area last{s.GetLastX(), s.GetLastY(), s.GetLastX() + s.GetLastWidth() - 1, s.GetLastY() + s.GetLastHeight() - 1};
    int n = 0;
    if (now.Empty()) std::swap(now, last);
    if (now.Empty()) return 0;
    if (last.Empty()) {
        out[n++] = now;
        return n;
    }
    if (now.Touches(last)) {
        out[n++] = now.Box(last);
    } else {
        out[n++] = now;
        out[n++] = last;
    }
    return n;
}

}  // namespace

void QelOffScreenBuffer::RedrawSprite(const QelGuider& sprite, bool present) {
    QelSprite* s = SpriteOf(sprite);
    if (!s) return;
    Area areas[2];
    int n = SpriteAreas(*s, areas);
    for (int i = 0; i < n; ++i) RedrawRect(MainBuf(), areas[i].left, areas[i].top, areas[i].right, areas[i].bottom, false);
    if (present) DrawToScreen(0, 0);
}

void QelOffScreenBuffer::RedrawSprite(const QelGuider& buffer, const QelGuider& sprite, bool toMain, bool present) {
    OffScrBuf* b = FindBuffer(buffer);
    QelSprite* s = SpriteOf(sprite);
    if (!b || !s) return;
    Area areas[2];
    int n = SpriteAreas(*s, areas);
    if (n == 2) {
        areas[0] = areas[0].Box(areas[1]);
    }
    if (n == 0) return;
    const Area& a = areas[0];
    RedrawRect(b, a.left, a.top, a.right, a.bottom, false);
    if (toMain) {
        if (b != MainBuf()) {
            Point<long> o = BufferOrigin(b);
            RedrawRect(MainBuf(), a.left + o.x, a.top + o.y, a.right + o.x, a.bottom + o.y, false);
        }
        DrawToScreen(0, 0);
    } else if (present) {
        DrawToScreen(0, 0);
    }
}

void QelOffScreenBuffer::RedrawChild(const QelGuider& buffer, bool toMain, bool) {
    OffScrBuf* b = FindBuffer(buffer);
    if (!b) return;
    const QelRect& v = b->visibleRect;
    RedrawRect(b, v.left, v.top, v.right, v.bottom, true);
    if (toMain) UpdateChildToMain(buffer);
}

void QelOffScreenBuffer::UpdateChildToMain(const QelGuider& buffer) {
    OffScrBuf* b = FindBuffer(buffer);
    if (!b || b == MainBuf()) return;
    Point<long> o = BufferOrigin(b);
    const QelRect& v = b->visibleRect;
    RedrawRect(MainBuf(), v.left + o.x, v.top + o.y, v.right + o.x, v.bottom + o.y, false);
    DrawToScreen(0, 0);
}
